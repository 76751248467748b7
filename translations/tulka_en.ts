<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MessageBoxService</name>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>Server date/time is very different from the local computer.</translation>
    </message>
</context>
<context>
    <name>RecebimentoRegras</name>
    <message>
        <source>A Ordem de Compra %1 não foi encontrada.</source>
        <translation>Purchase order %1 was not found.</translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation>Attention! Rural Property Blocked!</translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Reason: </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>A Propriedade Rural não é do Pecuarista Informado!</source>
        <translation>The Rural Property does not belong to the given Producer!</translation>
    </message>
    <message>
        <source>Atenção! Distância "KM" não informada no Cadastro de Propriedade Rural! Por favor, verifique.</source>
        <translation>Attention! Distance "KM" not given in the Rural Property Register! Please check.</translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Producer is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Carrier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Driver is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!</source>
        <translation>The different-supplier flag is set! The Producer cannot be the one given on the PO!</translation>
    </message>
    <message>
        <source>Atenção! Placa ou UF Placa do Veículo não informados</source>
        <translation>Attention! Vehicle plate or plate state not given</translation>
    </message>
    <message>
        <source>Atenção! Veículo não Localizado com a Placa Informada: </source>
        <translation>Attention! No Vehicle Found with the Given Plate: </translation>
    </message>
    <message>
        <source>Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: </source>
        <translation>Attention! The Vehicle has no Reception Stamp! Check the Vehicle: </translation>
    </message>
    <message>
        <source>Atenção! Motorista não Informado!</source>
        <translation>Attention! Driver not Given!</translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>Attention! The Vehicle is Inactive in the system. Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Emissão Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Issue Date, Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Boarding Date, Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Arrival Date, Check!</translation>
    </message>
</context>
<context>
    <name>RecusaBanco</name>
    <message>
        <source>recebimento</source>
        <translation>receipt</translation>
    </message>
    <message>
        <source>item do recebimento</source>
        <translation>receipt item</translation>
    </message>
    <message>
        <source>pesagem do caminhão</source>
        <translation>truck weighing</translation>
    </message>
    <message>
        <source>alocação em curral</source>
        <translation>pen allocation</translation>
    </message>
    <message>
        <source>pesagem do curral</source>
        <translation>pen weighing</translation>
    </message>
    <message>
        <source>lote de matança</source>
        <translation>kill lot</translation>
    </message>
    <message>
        <source>lote de abate</source>
        <translation>slaughter lot</translation>
    </message>
    <message>
        <source>nota fiscal de produtor</source>
        <translation>producer invoice</translation>
    </message>
    <message>
        <source>item da nota fiscal</source>
        <translation>invoice item</translation>
    </message>
    <message>
        <source>atestado sanitário</source>
        <translation>health certificate</translation>
    </message>
    <message>
        <source>nota de entrada</source>
        <translation>entry invoice</translation>
    </message>
    <message>
        <source>conferência de documentação</source>
        <translation>documentation check</translation>
    </message>
    <message>
        <source>ordem de compra</source>
        <translation>purchase order</translation>
    </message>
    <message>
        <source>espécie</source>
        <translation>species</translation>
    </message>
    <message>
        <source>raça</source>
        <translation>breed</translation>
    </message>
    <message>
        <source>cadastro de entidades</source>
        <translation>entity register</translation>
    </message>
    <message>
        <source>propriedade rural</source>
        <translation>rural property</translation>
    </message>
    <message>
        <source>natureza de operação</source>
        <translation>nature of operation</translation>
    </message>
    <message>
        <source>timbrado</source>
        <translation>fiscal stamp</translation>
    </message>
    <message>
        <source>transportadora</source>
        <translation>carrier</translation>
    </message>
    <message>
        <source>motivo de recusa</source>
        <translation>refusal reason</translation>
    </message>
    <message>
        <source>Não é possível excluir o recebimento: o recebimento tem itens. Exclua os itens antes de excluí-lo.</source>
        <translation>The receipt cannot be deleted: the receipt has items. Delete the items first.</translation>
    </message>
    <message>
        <source>Não é possível excluir o recebimento: há notas fiscais de produtor ligadas a ele.</source>
        <translation>The receipt cannot be deleted: producer invoices are linked to it.</translation>
    </message>
    <message>
        <source>Não é possível excluir a pesagem: ela é a pesagem de um recebimento.</source>
        <translation>The weighing cannot be deleted: it is the weighing of a receipt.</translation>
    </message>
    <message>
        <source>Não é possível excluir o item: seus animais estão alocados em currais. Exclua as alocações antes de excluí-lo.</source>
        <translation>The item cannot be deleted: its animals are allocated to pens. Delete the allocations first.</translation>
    </message>
    <message>
        <source>Não é possível excluir o item: o item tem pesagens. Estorne as pesagens antes de excluí-lo.</source>
        <translation>The item cannot be deleted: it has weighings. Reverse the weighings first.</translation>
    </message>
    <message>
        <source>Não é possível excluir o item: seus animais já estão em lotes de matança.</source>
        <translation>The item cannot be deleted: its animals are already in slaughter lots.</translation>
    </message>
    <message>
        <source>Não é possível excluir a alocação: o curral tem pesagens.</source>
        <translation>The pen allocation cannot be deleted: the pen has weighings.</translation>
    </message>
    <message>
        <source>Não é possível excluir a nota fiscal: a nota tem itens. Exclua os itens antes de excluí-la.</source>
        <translation>The invoice cannot be deleted: it has items. Delete the items first.</translation>
    </message>
    <message>
        <source>Não é possível excluir a nota fiscal: a nota tem atestados sanitários. Exclua os atestados antes de excluí-la.</source>
        <translation>The invoice cannot be deleted: it has health certificates. Delete the certificates first.</translation>
    </message>
    <message>
        <source>Não é possível excluir a nota fiscal: ela está referenciada em uma nota de entrada.</source>
        <translation>The invoice cannot be deleted: an entry invoice refers to it.</translation>
    </message>
    <message>
        <source>Não é possível excluir: o registro de %1 é usado em %2.</source>
        <translation>It cannot be deleted: the %1 record is used in %2.</translation>
    </message>
    <message>
        <source>O código %1 não está cadastrado em %2.</source>
        <translation>Code %1 is not registered in %2.</translation>
    </message>
</context>
<context>
    <name>RegrasNotaFiscal</name>
    <message>
        <source>O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! </source>
        <translation>The Items Total (R$ %1) does not match the Invoice Total (R$ %2)! </translation>
    </message>
    <message>
        <source>Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra Gado Aba %1</source>
        <translation>Nature of Operation Outside the State is not set up! Check the Cattle Purchase parameters, Tab %1</translation>
    </message>
    <message>
        <source>Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra Gado Aba %1</source>
        <translation>Nature of Operation Inside the State not set up! Check the Cattle Purchase parameters, Tab %1</translation>
    </message>
    <message>
        <source>Chave de Acesso Inválida!</source>
        <translation>Invalid Access Key!</translation>
    </message>
    <message>
        <source>O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou Entidade %2 !</source>
        <translation>The CNPJ %1 in the access key differs from the CNPJ/CPF registered for the Rural property or Entity %2!</translation>
    </message>
    <message>
        <source>A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por favor, verifique!</source>
        <translation>The Invoice Issue Date (%1) is Later than the Validity Date (%2) of the Stamp Number! Please check!</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>The report could not be printed.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1".</source>
        <translation>The file "%1" could not be written.</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão configurada neste computador.</source>
        <translation>No default printer is set up on this computer.</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is on and connected to the workstation!</translation>
    </message>
    <message>
        <source>A comunicação com a balança na porta "%1" foi interrompida e a porta foi fechada (%2).</source>
        <translation>Communication with the scale on port "%1" was interrupted and the port was closed (%2).</translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimentoPesagem</name>
    <message>
        <source>Peso não informado!</source>
        <translation>Weight not given!</translation>
    </message>
    <message>
        <source>Quantidade não informada!</source>
        <translation>Quantity not given!</translation>
    </message>
    <message>
        <source>Não é Possível Alterar o peso de uma Pesagem Automática. </source>
        <translation>The weight of an automatic weighing cannot be changed. </translation>
    </message>
    <message>
        <source>Local (F9)</source>
        <translation>Place (F9)</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Não existe pesagem a estornar!</source>
        <translation>There is no weighing to reverse!</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate</source>
        <translation>The weighing cannot be reversed! This lot is already in the slaughter schedule</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada. Lotes já liberados para o faturamento</source>
        <translation>The weighing cannot be reversed. Lots already released for invoicing</translation>
    </message>
    <message>
        <source>O peso líquido não pode ser negativo. Confira a tara!</source>
        <translation>The net weight cannot be negative. Check the tare!</translation>
    </message>
</context>
<context>
    <name>TicketTexts</name>
    <message>
        <source>O nome da fila de impressão "%1" não é válido. Use apenas letras, números, "_", "-", "." e "@".</source>
        <translation>The print queue name "%1" is not valid. Use only letters, digits, "_", "-", "." and "@".</translation>
    </message>
    <message>
        <source>Não foi possível executar o programa "lp" para imprimir na fila "%1": %2</source>
        <translation>The "lp" program could not be run to print on the queue "%1": %2</translation>
    </message>
    <message>
        <source>A fila de impressão "%1" não respondeu.</source>
        <translation>The print queue "%1" did not answer.</translation>
    </message>
    <message>
        <source>A impressão na fila "%1" falhou: %2</source>
        <translation>Printing on the queue "%1" failed: %2</translation>
    </message>
    <message>
        <source>Não foi possível abrir a impressora "%1": %2</source>
        <translation>The printer "%1" could not be opened: %2</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>A impressão em "%1" falhou: %2</source>
        <translation>Printing to "%1" failed: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora de ticket escolhida. Informe a fila de impressão ou o dispositivo da impressora de ticket.</source>
        <translation>No ticket printer chosen. Enter the print queue or the device of the ticket printer.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta "%1".</source>
        <translation>The folder "%1" could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1": %2</source>
        <translation>The file "%1" could not be written: %2</translation>
    </message>
    <message>
        <source>O ticket não tem páginas.</source>
        <translation>The ticket has no pages.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1".</source>
        <translation>The file "%1" could not be written.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão do ticket.</source>
        <translation>Printing the ticket could not be started.</translation>
    </message>
    <message>
        <source>Ticket da Pesagem %1</source>
        <translation>Weighing Ticket %1</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Pesagem:</source>
        <translation>Weighing:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Hora:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Peso Bruto:</source>
        <translation>Gross Weight:</translation>
    </message>
    <message>
        <source>Tara:</source>
        <translation>Tare:</translation>
    </message>
    <message>
        <source>Liquido:</source>
        <translation>Net:</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso Liquido</source>
        <translation>Net Weight</translation>
    </message>
</context>
<context>
    <name>tulka::AbaPesagemRecebimento</name>
    <message>
        <source>Data Peso Bruto</source>
        <translation>Gross Weight Date</translation>
    </message>
    <message>
        <source>Data Tara</source>
        <translation>Tare Date</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Scale operator</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>&amp;Gross Weight</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tare</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Weighing</translation>
    </message>
    <message>
        <source>Pesquisar pesagens feitas em outra balança</source>
        <translation>Search weighings made on another scale</translation>
    </message>
    <message>
        <source>Imprimir Ticket</source>
        <translation>Print Ticket</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Print Weighing Ticket</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Set up the scale's serial port</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>Fill in the date of the Gross Weight!</translation>
    </message>
    <message>
        <source>Preencha a data do Tara!</source>
        <translation>Fill in the date of the Tare!</translation>
    </message>
    <message>
        <source>Grave o recebimento antes de imprimir o ticket da pesagem.</source>
        <translation>Save the receipt before printing the weighing ticket.</translation>
    </message>
</context>
<context>
    <name>tulka::AvisoOutraEstacao</name>
    <message>
        <source>Este recebimento foi excluído em outra estação.</source>
        <translation>This receipt was deleted at another workstation.</translation>
    </message>
    <message>
        <source>Este recebimento foi fechado em outra estação.</source>
        <translation>This receipt was closed at another workstation.</translation>
    </message>
    <message>
        <source>Este recebimento foi alterado em outra estação.</source>
        <translation>This receipt was changed at another workstation.</translation>
    </message>
    <message>
        <source>Os recebimentos desta ordem foram fechados em outra estação.</source>
        <translation>This order's receipts were closed at another workstation.</translation>
    </message>
</context>
<context>
    <name>tulka::Database</name>
    <message>
        <source>Não foi possível conectar ao banco de dados: o servidor não respondeu em %1 segundos.</source>
        <translation>Could not connect to the database: the server did not answer within %1 seconds.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados.</source>
        <translation>Could not connect to the database.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi restabelecida.</source>
        <translation>The connection to the database was restored.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida enquanto a gravação era confirmada: não se sabe se ela foi gravada.</source>
        <translation>The connection to the database was lost while the save was being confirmed: it is not known whether it was saved.</translation>
    </message>
    <message>
        <source>O banco de dados ainda está atendendo a operação anterior. Aguarde e tente novamente.</source>
        <translation>The database is still working on the previous operation. Wait and try again.</translation>
    </message>
    <message>
        <source>A operação passou do tempo limite de %1 segundos e foi cancelada no servidor.</source>
        <translation>The operation exceeded the time limit of %1 seconds and was cancelled on the server.</translation>
    </message>
    <message>
        <source>Operação cancelada pelo usuário.</source>
        <translation>Operation cancelled by the user.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e a operação não foi concluída. Tente novamente: a próxima operação reconecta.</source>
        <translation>The connection to the database was lost and the operation was not completed. Try again: the next operation reconnects.</translation>
    </message>
    <message>
        <source>O banco de dados está somente para leitura neste momento: o servidor principal pode estar sendo trocado. Tente novamente em instantes.</source>
        <translation>The database is read-only right now: the primary server may be being replaced. Try again in a moment.</translation>
    </message>
    <message>
        <source>Conexão com o banco de dados cancelada pelo usuário.</source>
        <translation>Database connection cancelled by the user.</translation>
    </message>
</context>
<context>
    <name>tulka::DatasetModel</name>
    <message>
        <source>"%1" não é um número válido.</source>
        <translation>"%1" is not a valid number.</translation>
    </message>
    <message>
        <source>"%1" não é uma data válida.</source>
        <translation>"%1" is not a valid date.</translation>
    </message>
</context>
<context>
    <name>tulka::DialogoPortaSerial</name>
    <message>
        <source>Configuração da porta serial</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Velocidade (bps)</source>
        <translation>Speed (bps)</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
</context>
<context>
    <name>tulka::Field</name>
    <message>
        <source>"%1" não é um número válido.</source>
        <translation>"%1" is not a valid number.</translation>
    </message>
    <message>
        <source>"%1" não é uma data válida.</source>
        <translation>"%1" is not a valid date.</translation>
    </message>
</context>
<context>
    <name>tulka::HttpClient</name>
    <message>
        <source>(redireciona para %1; redirecionamentos não são seguidos: confira o endereço cadastrado)</source>
        <translation>(redirects to %1; redirects are not followed: check the registered address)</translation>
    </message>
    <message>
        <source>[... cortado: %1 caracteres ao todo]</source>
        <translation>[... cut: %1 characters in all]</translation>
    </message>
    <message>
        <source>Arquivo de certificados (ca_file) ilegível ou vazio: %1</source>
        <translation>Certificate file (ca_file) unreadable or empty: %1</translation>
    </message>
    <message>
        <source>Tempo esgotado aguardando a resposta de %1 (%2 s)</source>
        <translation>Timed out waiting for the answer of %1 (%2 s)</translation>
    </message>
    <message>
        <source>Tempo esgotado ao conectar com %1 (%2 s)</source>
        <translation>Timed out connecting to %1 (%2 s)</translation>
    </message>
    <message>
        <source>Aguardando a resposta de %1...</source>
        <translation>Waiting for the answer of %1...</translation>
    </message>
    <message>
        <source>A resposta de %1 tem %2 e passa do limite de %3 (max_answer_kb): não foi lida.</source>
        <translation>The answer of %1 is %2 long, over the limit of %3 (max_answer_kb): it was not read.</translation>
    </message>
    <message>
        <source>Chamada a %1 cancelada pelo usuário.</source>
        <translation>Call to %1 cancelled by the user.</translation>
    </message>
    <message>
        <source>Conexão recusada por %1: o servidor não está aceitando conexões</source>
        <translation>Connection refused by %1: the server is not accepting connections</translation>
    </message>
    <message>
        <source>Certificado de %1 recusado: %2</source>
        <translation>Certificate of %1 refused: %2</translation>
    </message>
    <message>
        <source>Falha na comunicação com %1: %2</source>
        <translation>Communication with %1 failed: %2</translation>
    </message>
    <message>
        <source>servidor não encontrado</source>
        <translation>server not found</translation>
    </message>
    <message>
        <source>a conexão foi encerrada sem resposta</source>
        <translation>the connection was closed without an answer</translation>
    </message>
    <message>
        <source>cabeçalho da resposta longo demais</source>
        <translation>answer header too long</translation>
    </message>
    <message>
        <source>resposta que não é HTTP</source>
        <translation>answer that is not HTTP</translation>
    </message>
    <message>
        <source>linha de situação inválida na resposta</source>
        <translation>invalid status line in the answer</translation>
    </message>
    <message>
        <source>cabeçalho inválido na resposta</source>
        <translation>invalid header in the answer</translation>
    </message>
    <message>
        <source>tamanho inválido na resposta</source>
        <translation>invalid size in the answer</translation>
    </message>
    <message>
        <source>bloco mal formado na resposta</source>
        <translation>malformed chunk in the answer</translation>
    </message>
    <message>
        <source>a conexão foi encerrada antes do fim da resposta</source>
        <translation>the connection was closed before the end of the answer</translation>
    </message>
</context>
<context>
    <name>tulka::IntegrationLog</name>
    <message>
        <source>Não foi possível gravar o log de integração, e por isso a chamada não foi feita: %1</source>
        <translation>The integration log could not be written, so the call was not made: %1</translation>
    </message>
    <message>
        <source>Não foi possível completar o log de integração: %1</source>
        <translation>The integration log could not be completed: %1</translation>
    </message>
</context>
<context>
    <name>tulka::LeituraPesoCaminhao</name>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>Attention! Scale not configured, check the Workstation Settings in Production Parameters!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Problemas com a balança! Verifique ou tente novamente!</source>
        <translation>Problems with the scale! Check it or try again!</translation>
    </message>
    <message>
        <source>O peso digitado deve estar entre 0 e 999999999999 kg.</source>
        <translation>The weight typed must be between 0 and 999999999999 kg.</translation>
    </message>
</context>
<context>
    <name>tulka::PesagemAoVivo</name>
    <message>
        <source>A balança (conversor de rede) encerrou a conexão.</source>
        <translation>The scale (network converter) closed the connection.</translation>
    </message>
    <message>
        <source>Balança conectada em %1:%2</source>
        <translation>Scale connected at %1:%2</translation>
    </message>
    <message>
        <source>Nenhum peso estável da balança em %1 s. Confira se o veículo está parado sobre a balança e tente novamente.</source>
        <translation>No stable weight from the scale in %1 s. Check that the vehicle is standing still on the scale and try again.</translation>
    </message>
    <message>
        <source>A balança não envia leituras há %1 s.</source>
        <translation>The scale has sent no readings for %1 s.</translation>
    </message>
    <message>
        <source>Balança não parametrizada</source>
        <translation>Scale not configured</translation>
    </message>
    <message>
        <source>Sem conexão com a balança em %1:%2</source>
        <translation>No connection to the scale at %1:%2</translation>
    </message>
    <message>
        <source>Estação sem balança serial: peso digitado</source>
        <translation>Workstation without a serial scale: weight typed in</translation>
    </message>
    <message>
        <source>Porta da balança "%1" fechada</source>
        <translation>Scale port "%1" closed</translation>
    </message>
    <message>
        <source>Balança conectada na porta %1</source>
        <translation>Scale connected on port %1</translation>
    </message>
    <message>
        <source>A leitura da balança foi encerrada.</source>
        <translation>Scale reading was stopped.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta "%1": %2</source>
        <translation>Could not open port "%1": %2</translation>
    </message>
    <message>
        <source>Sem comunicação com a balança: %1</source>
        <translation>No communication with the scale: %1</translation>
    </message>
    <message>
        <source>Balança conectada</source>
        <translation>Scale connected</translation>
    </message>
    <message>
        <source>Sem comunicação com a balança: nenhum peso pode ser lido.</source>
        <translation>No communication with the scale: no weight can be read.</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Aguardando peso estável da balança...</source>
        <translation>Waiting for a stable weight from the scale...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A balança ainda mostra o peso que já foi gravado. Aguarde uma nova leitura estável (retire os animais pesados ou coloque os próximos) e tente novamente.</source>
        <translation>The scale still shows the weight already saved. Wait for a new stable reading (take the weighed animals off or bring on the next ones) and try again.</translation>
    </message>
</context>
<context>
    <name>tulka::ProvaLogin</name>
    <message>
        <source>o servidor não pediu a senha</source>
        <translation>the server did not ask for the password</translation>
    </message>
</context>
<context>
    <name>tulka::QuadroAoVivo</name>
    <message>
        <source>A ordem %1 foi alterada em outra estação e não está mais nesta lista.</source>
        <translation>Order %1 was changed at another workstation and is no longer on this list.</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_Login</name>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the User's name and Password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_OrdemCompraRecebimentoItem</name>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Allocation</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Traced</translation>
    </message>
    <message>
        <source>Itens do Recebimento de Gado</source>
        <translation>Cattle Receipt Items</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Cattle Species Search</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Inclui Alocação Curral</source>
        <translation>Add Pen Allocation</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Exclui Alocação Curral</source>
        <translation>Delete Pen Allocation</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Altera Item no Controle de Recebimento do Gado</source>
        <translation>Changes an Item of the Cattle Receipt Control</translation>
    </message>
    <message>
        <source>Confirma</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Grava a alocação do curral</source>
        <translation>Save the pen allocation</translation>
    </message>
    <message>
        <source>Adiciona </source>
        <translation>Add </translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Sequence</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_RecebimentoGado</name>
    <message>
        <source>Linha Produção</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Ordens de Compra Recebidas</source>
        <translation>Purchase Orders Received</translation>
    </message>
    <message>
        <source>Ordens de Compra não Recebidas</source>
        <translation>Purchase Orders Not Received</translation>
    </message>
    <message>
        <source>A Receber</source>
        <translation>To Receive</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Males</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Females</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Agent</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>KM Asfalto</source>
        <translation>KM Asphalt</translation>
    </message>
    <message>
        <source>KM Terra</source>
        <translation>KM Dirt Road</translation>
    </message>
    <message>
        <source>KM Total</source>
        <translation>KM Total</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opened</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Comprador</source>
        <translation>Buyer</translation>
    </message>
    <message>
        <source>Usuário Fechamento</source>
        <translation>Closed By</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Approved By</translation>
    </message>
    <message>
        <source>Inclui Pesagem</source>
        <translation>Add Weighing</translation>
    </message>
    <message>
        <source>Altera Pesagem</source>
        <translation>Change Weighing</translation>
    </message>
    <message>
        <source>Exclui Pesagem</source>
        <translation>Delete Weighing</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Print Weighing Ticket</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Inclui Recebimento do Gado</source>
        <translation>Add Cattle Receipt</translation>
    </message>
    <message>
        <source>Altera Recebimento do Gado</source>
        <translation>Change Cattle Receipt</translation>
    </message>
    <message>
        <source>Exclui Recebimento do Gado</source>
        <translation>Delete Cattle Receipt</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Males</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Females</translation>
    </message>
    <message>
        <source>Total do Gado</source>
        <translation>Total Cattle</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Média(Peso)</source>
        <translation>Average(Weight)</translation>
    </message>
    <message>
        <source>Notas Fiscais</source>
        <translation>Invoices</translation>
    </message>
    <message>
        <source>Inclui Nota Fiscal </source>
        <translation>Add Invoice </translation>
    </message>
    <message>
        <source>Altera Nota Fiscal</source>
        <translation>Change Invoice</translation>
    </message>
    <message>
        <source>Exclui Nota Fiscal</source>
        <translation>Delete Invoice</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation>Print &amp;Ticket</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>tulka::TDBDateTimeEdit</name>
    <message>
        <source>"%1" não é uma data válida.</source>
        <translation>"%1" is not a valid date.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Aguarde</name>
    <message>
        <source>Aguarde</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Aguardando a resposta do banco de dados...</source>
        <translation>Waiting for the database to answer...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cancelando a operação no banco de dados...</source>
        <translation>Cancelling the operation on the database...</translation>
    </message>
    <message>
        <source>Cancelando...</source>
        <translation>Cancelling...</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints a checking report</translation>
    </message>
</context>
<context>
    <name>tulka::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a exclusão, mas o registro foi excluído.</source>
        <translation>The connection to the database dropped while the deletion was being confirmed, but the record was deleted.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a gravação, mas o registro foi gravado.</source>
        <translation>The connection to the database dropped while the save was being confirmed, but the record was saved.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a exclusão e o registro não foi excluído. Exclua novamente.</source>
        <translation>The connection to the database dropped while the deletion was being confirmed and the record was not deleted. Delete it again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a gravação e nada foi gravado. Os dados continuam na tela: grave novamente.</source>
        <translation>The connection to the database dropped while the save was being confirmed and nothing was saved. The data is still on screen: save again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a exclusão e não foi possível saber se o registro foi excluído. Confira a lista antes de excluir novamente.</source>
        <translation>The connection to the database dropped while the deletion was being confirmed and it could not be found out whether the record was deleted. Check the list before deleting again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a gravação e não foi possível saber se o registro foi gravado. Os dados continuam na tela: confira o registro antes de gravar novamente.</source>
        <translation>The connection to the database dropped while the save was being confirmed and it could not be found out whether the record was saved. The data is still on screen: check the record before saving again.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Erro desconhecido</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>tulka::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
    <message>
        <source>Coluna desconhecida no filtro: %1</source>
        <translation>Unknown column in the filter: %1</translation>
    </message>
    <message>
        <source>Operador desconhecido no filtro: %1</source>
        <translation>Unknown operator in the filter: %1</translation>
    </message>
</context>
<context>
    <name>tulka::TF_LoginOrdemCompra</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>User and password do not match!</translation>
    </message>
    <message>
        <source>Não foi possível conferir a senha no servidor: %1</source>
        <translation>The password could not be checked on the server: %1</translation>
    </message>
</context>
<context>
    <name>tulka::TF_OrdemCompraDetalheNFP</name>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>The selected Code is not a valid cattle producer! </translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Producer is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Não existe Propriedade Rural cadastrada para o Pecuarista! </source>
        <translation>There is no Rural Property registered for the Producer! </translation>
    </message>
    <message>
        <source>Número Timbrado inválido ou não cadastrado! Por favor, verifique!</source>
        <translation>Stamp Number invalid or not registered! Please check!</translation>
    </message>
    <message>
        <source>Propriedade Rural inválida para o Pecuarista informado ! </source>
        <translation>Rural Property invalid for the given Producer! </translation>
    </message>
    <message>
        <source>O modelo do documento fiscal deve ser informado ! </source>
        <translation>The fiscal document model must be given! </translation>
    </message>
    <message>
        <source>O número do documento fiscal deve ser informado ! </source>
        <translation>The fiscal document number must be given! </translation>
    </message>
    <message>
        <source>O valor do documento fiscal deve ser informado ! </source>
        <translation>The fiscal document value must be given! </translation>
    </message>
    <message>
        <source>Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! Verifique o cadastro de Grupo de ICMS. </source>
        <translation>No ICMS Group registered for Nature of Operation %1 and the rural property's region! Check the ICMS Group register. </translation>
    </message>
    <message>
        <source>A chave de acesso deve ser informada quando espécie for NFe! </source>
        <translation>The access key must be given when the kind is NFe! </translation>
    </message>
    <message>
        <source>O Número do Timbrado não foi informado! Por favor, verifique!</source>
        <translation>The Stamp Number was not given! Please check!</translation>
    </message>
    <message>
        <source>Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente novamente!</source>
        <translation>This invoice cannot be deleted because it has items! Please delete them and try again!</translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: %1 | Série: %2 | Empresa: %3 | Data Entrada: %4. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation>Attention! Operation not Allowed, this producer invoice is cited by a supplies invoice. Entry Invoice: %1 | Series: %2 | Company: %3 | Entry Date: %4. To go on, remove the link in the Entry Invoices program. </translation>
    </message>
    <message>
        <source>Notas Fiscais dos Produtores</source>
        <translation>Producer Invoices</translation>
    </message>
    <message>
        <source> Número</source>
        <translation> Number</translation>
    </message>
    <message>
        <source>Modelo Documento Fiscal</source>
        <translation>Fiscal Document Model</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Access Key</translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation>Stamp No.</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validity</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Form</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation>Nature of Operation</translation>
    </message>
    <message>
        <source>Série / Sub-Série</source>
        <translation>Series / Sub-Series</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Entry Date</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>ICMS Tax Base</translation>
    </message>
    <message>
        <source>ICMS %</source>
        <translation>ICMS %</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Value</translation>
    </message>
    <message>
        <source>Valor ICMS Frete</source>
        <translation>Freight ICMS Value</translation>
    </message>
    <message>
        <source>Pesquisa Proprietários</source>
        <translation>Owner Search</translation>
    </message>
    <message>
        <source>Pesquisa Propriedades Rurais</source>
        <translation>Rural Property Search</translation>
    </message>
    <message>
        <source>Pesquisa Natureza Operação</source>
        <translation>Search Nature of Operation</translation>
    </message>
    <message>
        <source>&amp;Gerar Itens </source>
        <translation>&amp;Generate Items </translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Atestados Sanitários</source>
        <translation>Sanitary Certificates</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Inclui Itens na NFP</source>
        <translation>Add Items to the Producer Invoice</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Altera Itens na NFP</source>
        <translation>Change Items of the Producer Invoice</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Exclui Itens na NFP</source>
        <translation>Delete Items of the Producer Invoice</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Grava</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Tax Base</translation>
    </message>
    <message>
        <source>ICMS</source>
        <translation>ICMS</translation>
    </message>
</context>
<context>
    <name>tulka::TF_OrdemCompraDetalheNFPItem</name>
    <message>
        <source>Itens das Notas Fiscais dos Produtores</source>
        <translation>Items of the Producer Invoices</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>ICMS Tax Base</translation>
    </message>
    <message>
        <source>ICMS %</source>
        <translation>ICMS %</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Value</translation>
    </message>
    <message>
        <source>Pesquisa Código dos Produtos</source>
        <translation>Search Product Codes</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>Attention! This species %1 is deactivated in the system!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Informe uma das situações, "Ativo" ou "Inativo" !</source>
        <translation>Choose one of the situations, "Active" or "Inactive" !</translation>
    </message>
</context>
<context>
    <name>tulka::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoConferenciaDocumentacao</name>
    <message>
        <source>Conferência Cartão de Assinatura x Documentação Recebida</source>
        <translation>Signature Card x Received Documents Check</translation>
    </message>
    <message>
        <source>&amp;Visualizar Cartão de Assinatura</source>
        <translation>&amp;View Signature Card</translation>
    </message>
    <message>
        <source>ID Ordem Compra</source>
        <translation>Purchase Order ID</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Cartão de Assinatura</source>
        <translation>Signature Card</translation>
    </message>
    <message>
        <source>Conferido por</source>
        <translation>Checked by</translation>
    </message>
    <message>
        <source>Data Conferência</source>
        <translation>Check Date</translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation>Legal Representative</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Recusar Documentação</source>
        <translation>Refuse Documents</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro de Entidades - Pecuarista!</source>
        <translation>Supplier %1 has no current Signature Card! Check the Entity Register - Cattle Producer!</translation>
    </message>
    <message>
        <source>Informe o Nome do Responsável Legal!</source>
        <translation>Enter the Legal Representative's Name!</translation>
    </message>
    <message>
        <source>Informe o CPF do Responsável Legal!</source>
        <translation>Enter the Legal Representative's CPF!</translation>
    </message>
    <message>
        <source>CPF inválido !</source>
        <translation>Invalid CPF!</translation>
    </message>
    <message>
        <source>Informe o motivo da recusa!</source>
        <translation>Enter the reason for the refusal!</translation>
    </message>
    <message>
        <source>Cartão de Assinatura não anexado! Verifique.</source>
        <translation>Signature Card not attached! Please check.</translation>
    </message>
    <message>
        <source>Erro ao Abrir o Cartão de Assinatura!</source>
        <translation>Error opening the Signature Card!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGado</name>
    <message>
        <source>Recebimento do Gado</source>
        <translation>Cattle Receiving</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detail</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Livestock Agent</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Qtde Receber</source>
        <translation>Qty to Receive</translation>
    </message>
    <message>
        <source>Qtde Recebida</source>
        <translation>Qty Received</translation>
    </message>
    <message>
        <source>Seq Abate</source>
        <translation>Slaughter Seq</translation>
    </message>
    <message>
        <source>Operação não permitida! O sistema está configurado para utilizar lotes reservados por pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!</source>
        <translation>Operation not allowed! The system is set up to use lots reserved per producer, which requires the new Animal Receipts screen!</translation>
    </message>
    <message>
        <source>Atenção! Para utilizar esta tela é necessario que o parametro </source>
        <translation>Attention! To use this screen the setting </translation>
    </message>
    <message>
        <source>Utiliza Ordem Recebimento</source>
        <translation>Use Receiving Order</translation>
    </message>
    <message>
        <source> nas Configurações do Sistema seja igual a zero</source>
        <translation> in the System Settings must be zero</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <translation>Invalid date: %1</translation>
    </message>
    <message>
        <source>Linha Produção: %1 - Data do Abate: %2</source>
        <translation>Production Line: %1 - Slaughter Date: %2</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Detalhes do Recebimento de Gado</source>
        <translation>Cattle Receipt Details</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reopen</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Reabrir Recebimento Gado</source>
        <translation>Reopen Cattle Receipt</translation>
    </message>
    <message>
        <source>Fechar Recebimento Gado</source>
        <translation>Close Cattle Receipt</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Checker</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Issue Date</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>ICMS Value</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Driven</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Loading Date</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Arrival Date</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cattle Head Count</translation>
    </message>
    <message>
        <source>Atenção! Operação Não Permitida, Escala de Abate está Fechada!</source>
        <translation>Attention! Operation not allowed, the Slaughter Schedule is closed!</translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: %1 | Série: %2 | Empresa: %3 | Data Entrada: %4. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation>Attention! Operation not Allowed, this producer invoice is cited by a supplies invoice. Entry Invoice: %1 | Series: %2 | Company: %3 | Entry Date: %4. To go on, remove the link in the Entry Invoices program. </translation>
    </message>
    <message>
        <source>%1 ainda não está disponível.</source>
        <translation>%1 is not available yet.</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation>Attention! The receipt cannot be reopened because it came from the Integration API.</translation>
    </message>
    <message>
        <source>Confirma o Fechamento do Recebimento Gado?</source>
        <translation>Confirm closing the Cattle Receipt?</translation>
    </message>
    <message>
        <source>Confirma a Reabertura do Recebimento Gado?</source>
        <translation>Confirm reopening the Cattle Receipt?</translation>
    </message>
    <message>
        <source>Verificando a conexão com o banco de dados...</source>
        <translation>Checking the database connection...</translation>
    </message>
    <message>
        <source>Aguardando a ordem de compra %1...</source>
        <translation>Waiting for purchase order %1...</translation>
    </message>
    <message>
        <source>O recebimento desta ordem de compra já foi fechado em outra estação.</source>
        <translation>The receipts of this purchase order were already closed at another workstation.</translation>
    </message>
    <message>
        <source>O recebimento desta ordem de compra já foi reaberto em outra estação.</source>
        <translation>The receipts of this purchase order were already reopened at another workstation.</translation>
    </message>
    <message>
        <source>Executando a integração PROTHEUS...</source>
        <translation>Running the PROTHEUS integration...</translation>
    </message>
    <message>
        <source>Fechando os recebimentos...</source>
        <translation>Closing the receipts...</translation>
    </message>
    <message>
        <source>Verificando a origem dos recebimentos...</source>
        <translation>Checking where the receipts came from...</translation>
    </message>
    <message>
        <source>Reabrindo os recebimentos...</source>
        <translation>Reopening the receipts...</translation>
    </message>
    <message>
        <source>Comunicando com a API de Integração...</source>
        <translation>Talking to the Integration API...</translation>
    </message>
    <message>
        <source>Comunicando com o WebHooks...</source>
        <translation>Talking to the WebHooks...</translation>
    </message>
    <message>
        <source>Gravando...</source>
        <translation>Saving...</translation>
    </message>
    <message>
        <source>Desfazendo o aviso à API de Integração...</source>
        <translation>Undoing the notice to the Integration API...</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário.</source>
        <translation>The record was changed or deleted by another user.</translation>
    </message>
    <message>
        <source>A ordem de compra %1 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos uma para ser avisado do fechamento. Inclua a nota fiscal na aba "Notas Fiscais" e feche novamente.</source>
        <translation>Purchase order %1 has no producer invoice, and the WebHooks needs at least one to be told of the closing. Add the invoice on the "Notas Fiscais" tab and close again.</translation>
    </message>
    <message>
        <source>A ordem de compra %1 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos uma para ser avisado da reabertura: o recebimento continua fechado.</source>
        <translation>Purchase order %1 has no producer invoice, and the WebHooks needs at least one to be told of the reopening: the receipts stay closed.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi restabelecida.</source>
        <translation>The connection to the database was restored.</translation>
    </message>
    <message>
        <source>O fechamento da ordem de compra %1 não foi gravado: esta chamada não deve ser reenviada.</source>
        <translation>The closing of purchase order %1 was not stored: this call must not be sent again.</translation>
    </message>
    <message>
        <source>A reabertura da ordem de compra %1 não foi gravada: esta chamada não deve ser reenviada.</source>
        <translation>The reopening of purchase order %1 was not stored: this call must not be sent again.</translation>
    </message>
    <message>
        <source>Verificando se a gravação foi concluída...</source>
        <translation>Checking whether the change was stored...</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar o fechamento, mas o recebimento foi fechado.</source>
        <translation>The database connection dropped while the closing was being confirmed, but the receipts were closed.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a reabertura, mas o recebimento foi reaberto.</source>
        <translation>The database connection dropped while the reopening was being confirmed, but the receipts were reopened.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar o fechamento e o recebimento não foi fechado: nada foi gravado. Feche novamente.</source>
        <translation>The database connection dropped while the closing was being confirmed and the receipts were not closed: nothing was stored. Close again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a reabertura e o recebimento não foi reaberto: nada foi gravado. Reabra novamente.</source>
        <translation>The database connection dropped while the reopening was being confirmed and the receipts were not reopened: nothing was stored. Reopen again.</translation>
    </message>
    <message>
        <source>A gravação não pôde ser confirmada: esta chamada só é feita se a ordem de compra %1 estiver como ela diz.</source>
        <translation>The change could not be confirmed: this call is made only if purchase order %1 is as the call says.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar o fechamento e não foi possível saber se o recebimento foi fechado. Confira a situação da ordem de compra antes de tentar de novo. O reenvio do log de integração (tulka-integracao) acerta a API de Integração conforme o que o banco de dados guardou.</source>
        <translation>The database connection dropped while the closing was being confirmed and whether the receipts were closed could not be learned. Check the purchase order's situation before trying again. The integration log's replay (tulka-integracao) brings the integration API in line with what the database stored.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a reabertura e não foi possível saber se o recebimento foi reaberto. Confira a situação da ordem de compra antes de tentar de novo. O reenvio do log de integração (tulka-integracao) acerta a API de Integração conforme o que o banco de dados guardou.</source>
        <translation>The database connection dropped while the reopening was being confirmed and whether the receipts were reopened could not be learned. Check the purchase order's situation before trying again. The integration log's replay (tulka-integracao) brings the integration API in line with what the database stored.</translation>
    </message>
    <message>
        <source>O recebimento foi fechado, mas o log de integração não pôde ser completado: as chamadas desta operação aparecem nele como pendentes.</source>
        <translation>The receipts were closed, but the integration log could not be completed: this operation's calls show in it as pending.</translation>
    </message>
    <message>
        <source>O recebimento foi reaberto, mas o log de integração não pôde ser completado: as chamadas desta operação aparecem nele como pendentes.</source>
        <translation>The receipts were reopened, but the integration log could not be completed: this operation's calls show in it as pending.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalhePesagem</name>
    <message>
        <source>O peso lido não é um número. Nada foi gravado.</source>
        <translation>The weight read is not a number. Nothing was stored.</translation>
    </message>
    <message>
        <source>O peso não pode ser negativo. Nada foi gravado.</source>
        <translation>The weight cannot be negative. Nothing was stored.</translation>
    </message>
    <message>
        <source>O peso é maior que o máximo aceito (999999999999 kg). Nada foi gravado.</source>
        <translation>The weight is larger than the maximum accepted (999999999999 kg). Nothing was stored.</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>Fill in the date of the Gross Weight!</translation>
    </message>
    <message>
        <source>Preencha a data da Tara!</source>
        <translation>Fill in the date of the Tare!</translation>
    </message>
    <message>
        <source>Recebimento Gado Detalhe Pesagem</source>
        <translation>Cattle Receiving Truck Weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Scale operator</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Driven</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Loading Date</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Arrival Date</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cattle Head Count</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>&amp;Gross Weight</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Read the gross weight</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tare</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Read the tare</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Weighing</translation>
    </message>
    <message>
        <source>Pesquisar pesagens feitas em outra balança</source>
        <translation>Search weighings made on another scale</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Set up the scale's serial port</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Operação não permitida! Data do Peso Bruto Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Gross Weight Date, please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data da Tara Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Tare Date, please check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Boarding Date, Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation>Operation not allowed! Invalid Arrival Date, Check!</translation>
    </message>
    <message>
        <source>O peso líquido não pode ser negativo: a tara (%1 kg) é maior que o peso bruto (%2 kg). Verifique as pesagens; nada foi gravado.</source>
        <translation>The net weight cannot be negative: the tare (%1 kg) is greater than the gross weight (%2 kg). Check the weighings; nothing was saved.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalheRecebimento</name>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Fornecedor Ordem de Compra (Faturamento)</source>
        <translation>Purchase Order Supplier (Billing)</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Producer</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Rural Property</translation>
    </message>
    <message>
        <source>Fornecedor Diferente da Ordem de Compra</source>
        <translation>Supplier Different from the Purchase Order</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Checker</translation>
    </message>
    <message>
        <source>Tempo Viagem</source>
        <translation>Travel Time</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Plate / State</translation>
    </message>
    <message>
        <source>Tipo Frota</source>
        <translation>Fleet Type</translation>
    </message>
    <message>
        <source>Meio de Transporte</source>
        <translation>Means of Transport</translation>
    </message>
    <message>
        <source>Distância Percorrida</source>
        <translation>Distance Travelled</translation>
    </message>
    <message>
        <source>Embarque</source>
        <translation>Boarding</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Tempo de Viagem</source>
        <translation>Travel Time</translation>
    </message>
    <message>
        <source>Minuta</source>
        <translation>Way-bill</translation>
    </message>
    <message>
        <source>Pesquisa Proprietários</source>
        <translation>Owner Search</translation>
    </message>
    <message>
        <source>Pesquisa Propriedades Rurais</source>
        <translation>Rural Property Search</translation>
    </message>
    <message>
        <source>Pesquisa Pesagens</source>
        <translation>Weighing Search</translation>
    </message>
    <message>
        <source>Pesquisa Motoristas</source>
        <translation>Driver Search</translation>
    </message>
    <message>
        <source>Pesquisa Transportadora</source>
        <translation>Carrier Search</translation>
    </message>
    <message>
        <source>Pesquisa Tipo Frota</source>
        <translation>Fleet Type Search</translation>
    </message>
    <message>
        <source>Controle Recebimento Gado</source>
        <translation>Cattle Receipt Control</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Itens Recebidos</source>
        <translation>Received Items</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Inclui Item no Controle de Recebimento do Gado</source>
        <translation>Adds an Item to the Cattle Receipt Control</translation>
    </message>
    <message>
        <source>Altera Item no Controle de Recebimento do Gado</source>
        <translation>Changes an Item of the Cattle Receipt Control</translation>
    </message>
    <message>
        <source>Exclui Item no Controle de Recebimento do Gado</source>
        <translation>Deletes an Item from the Cattle Receipt Control</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Código Espécie</source>
        <translation>Species Code</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>The selected Code is not a valid cattle producer! </translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Producer is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Propriedade Rural não cadastrada: %1</source>
        <translation>Rural property not registered: %1</translation>
    </message>
    <message>
        <source>Pesagem %1 não encontrada nesta Ordem de Compra!</source>
        <translation>Weighing %1 not found in this Purchase Order!</translation>
    </message>
    <message>
        <source>Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!</source>
        <translation>Driver not registered in the System, check the Employee register!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Driver is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Transportadora não cadastrada: %1</source>
        <translation>Carrier not registered: %1</translation>
    </message>
    <message>
        <source>Atenção! Transportadora não localizada com o código informado!</source>
        <translation>Attention! No carrier found with the given code!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Carrier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Tipo de Frota não cadastrado: %1</source>
        <translation>Fleet type not registered: %1</translation>
    </message>
    <message>
        <source>O Campo Embarque deve ser preenchido! </source>
        <translation>The Boarding field must be filled in! </translation>
    </message>
    <message>
        <source>O Campo Chegada deve ser preenchido! </source>
        <translation>The Arrival field must be filled in! </translation>
    </message>
    <message>
        <source>A Chegada não pode ser anterior ao Embarque!</source>
        <translation>The Arrival cannot come before the Boarding!</translation>
    </message>
    <message>
        <source>Espécie não cadastrada!</source>
        <translation>Species not registered!</translation>
    </message>
    <message>
        <source>A espécie informada no recebimento não foi negociada na Ordem de Compra.</source>
        <translation>The species given in the receipt was not negotiated in the Purchase Order.</translation>
    </message>
    <message>
        <source>Ordem de Compra: </source>
        <translation>Purchase Order: </translation>
    </message>
    <message>
        <source>Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja efetuado!</source>
        <translation>This species must be added to the Purchase Order before the Receipt can be made!</translation>
    </message>
    <message>
        <source>Deseja continuar ?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Raça não cadastrada!</source>
        <translation>Breed not registered!</translation>
    </message>
    <message>
        <source>Este item não pode ser excluído: seus animais já foram alocados em currais ou pesados. Exclua as alocações ou estorne as pesagens do item antes de excluí-lo.</source>
        <translation>This item cannot be deleted: its animals are already allocated to pens or weighed. Delete the allocations or reverse the item's weighings before deleting it.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>O recebimento %1 foi fechado em outra estação e não pode mais ser alterado; nada foi gravado.</source>
        <translation>Receipt %1 was closed at another workstation and can no longer be changed; nothing was saved.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalheRecebimentoDetalhe</name>
    <message>
        <source>Itens do Recebimento Gado</source>
        <translation>Cattle Receipt Items</translation>
    </message>
    <message>
        <source>Existem alterações pendentes na Alocação de Currais! Deseja gravar? </source>
        <translation>There are pending changes in the Pen Allocation! Save them? </translation>
    </message>
    <message>
        <source>A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!</source>
        <translation>The heads distributed over the pens cannot exceed the quantity received!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalheRecebimentoPesagem</name>
    <message>
        <source>Itens do Recebimento de Matéria Prima</source>
        <translation>Raw Material Receipt Items</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Breed</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Tara (F8)</source>
        <translation>Tare (F8)</translation>
    </message>
    <message>
        <source>Quantidade(F7)</source>
        <translation>Quantity(F7)</translation>
    </message>
    <message>
        <source>Peso (F6)</source>
        <translation>Weight (F6)</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>(F5) Confirma</source>
        <translation>(F5) Confirm</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Set up the scale's serial port</translation>
    </message>
    <message>
        <source>Estorna</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Estorna última pesagem</source>
        <translation>Reverse the last weighing</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Altera Item da Pesagem</source>
        <translation>Change Weighing Item</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Cattle Species Search</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Allocation</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Traced</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>Attention! Scale not configured, check the Workstation Settings in Production Parameters!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Pesagem desativada. Balança não parametrizada.</source>
        <translation>Weighing disabled. Scale not configured.</translation>
    </message>
    <message>
        <source>Pesagem desativada. Terminal sem porta serial.</source>
        <translation>Weighing disabled. Terminal without a serial port.</translation>
    </message>
    <message>
        <source>Recebimento fechado: somente consulta.</source>
        <translation>Receipt closed: view only.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>tulka::TNumEdit</name>
    <message>
        <source>O valor não pode ser negativo.</source>
        <translation>The value cannot be negative.</translation>
    </message>
    <message>
        <source>O valor deve ser no mínimo %1.</source>
        <translation>The value must be at least %1.</translation>
    </message>
    <message>
        <source>O valor deve ser no máximo %1.</source>
        <translation>The value must be at most %1.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>"%1" não é um número. A caixa aceita só números.</source>
        <translation>"%1" is not a number. The box takes numbers only.</translation>
    </message>
    <message>
        <source>"%1" tem decimais e esta caixa aceita só números inteiros.</source>
        <translation>"%1" has decimals and this box takes whole numbers only.</translation>
    </message>
</context>
<context>
    <name>tulka::Transaction</name>
    <message>
        <source>Um erro anterior interrompeu a gravação; nada foi gravado.</source>
        <translation>An earlier error interrupted the save; nothing was saved.</translation>
    </message>
</context>
<context>
    <name>tulka::UpdateSql</name>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário.</source>
        <translation>The record was changed or deleted by another user.</translation>
    </message>
</context>
<context>
    <name>tulka::VisorPeso</name>
    <message>
        <source>Peso estável</source>
        <translation>Stable weight</translation>
    </message>
    <message>
        <source>Peso em movimento</source>
        <translation>Weight in motion</translation>
    </message>
    <message>
        <source>Sem comunicação</source>
        <translation>No communication</translation>
    </message>
</context>
<context>
    <name>tulka::itemrecebimento</name>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>Attention! This species %1 is deactivated in the system!</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Cattle Species Search</translation>
    </message>
    <message>
        <source>Pesquisa Raça</source>
        <translation>Breed Search</translation>
    </message>
</context>
<context>
    <name>tulka::module</name>
    <message>
        <source>O módulo já foi finalizado (LibExit). Carregue-o novamente antes de usá-lo.</source>
        <translation>The module has already been shut down (LibExit). Load it again before using it.</translation>
    </message>
    <message>
        <source>O módulo não tem uma aplicação onde executar.</source>
        <translation>The module has no application to run in.</translation>
    </message>
</context>
<context>
    <name>tulka::tQuendralApi</name>
    <message>
        <source>A chamada não foi feita.</source>
        <translation>The call was not made.</translation>
    </message>
    <message>
        <source>O recebimento da ordem de compra %1 está aberto: o fechamento não foi reenviado.</source>
        <translation>The receipts of purchase order %1 are open: the closing was not sent again.</translation>
    </message>
    <message>
        <source>O recebimento da ordem de compra %1 está fechado: a reabertura não foi reenviada.</source>
        <translation>The receipts of purchase order %1 are closed: the reopening was not sent again.</translation>
    </message>
</context>
<context>
    <name>tulka::ticket::TicketSetupDialog</name>
    <message>
        <source>Configurar Impressão do Ticket</source>
        <translation>Ticket Print Set-up</translation>
    </message>
    <message>
        <source>Fila de impressão em modo raw (CUPS) ou caminho do dispositivo da impressora, como /dev/usb/lp0</source>
        <translation>Print queue in raw mode (CUPS) or path of the printer device, such as /dev/usb/lp0</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Impressora:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Cópias:</source>
        <translation>Copies:</translation>
    </message>
</context>
</TS>