<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MessageBoxService</name>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>RecebimentoRegras</name>
    <message>
        <source>A Ordem de Compra %1 não foi encontrada.</source>
        <translation>La Orden de Compra %1 no fue encontrada.</translation>
    </message>
    <message>
        <source>Atenção! Propriedade Rural Bloqueada!</source>
        <translation>¡Atención! ¡Propiedad Rural Bloqueada!</translation>
    </message>
    <message>
        <source>Motivo: </source>
        <translation>Motivo: </translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>A Propriedade Rural não é do Pecuarista Informado!</source>
        <translation>¡La Propiedad Rural no es del Ganadero Informado!</translation>
    </message>
    <message>
        <source>Atenção! Distância "KM" não informada no Cadastro de Propriedade Rural! Por favor, verifique.</source>
        <translation>¡Atención! Distancia "KM" no informada en el Registro de Propiedad Rural! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Ganadero está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Transportista está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!</source>
        <translation>¡Se marcó Proveedor diferente de la OC! ¡El Ganadero no puede ser el mismo informado en la OC!</translation>
    </message>
    <message>
        <source>Atenção! Placa ou UF Placa do Veículo não informados</source>
        <translation>¡Atención! Placa o Estado de la Placa del Vehículo no informados</translation>
    </message>
    <message>
        <source>Atenção! Veículo não Localizado com a Placa Informada: </source>
        <translation>¡Atención! Vehículo no Encontrado con la Placa Informada: </translation>
    </message>
    <message>
        <source>Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: </source>
        <translation>¡Atención! ¡El Vehículo no Tiene Sello de Recepción Informado! Verifique el Vehículo: </translation>
    </message>
    <message>
        <source>Atenção! Motorista não Informado!</source>
        <translation>¡Atención! ¡Conductor no Informado!</translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>¡Atención! El Vehículo está Inactivo en el sistema. ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Emissão Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Emisión Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Embarque Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Llegada Inválida, ¡Verifique!</translation>
    </message>
</context>
<context>
    <name>RecusaBanco</name>
    <message>
        <source>recebimento</source>
        <translation>recepción</translation>
    </message>
    <message>
        <source>item do recebimento</source>
        <translation>ítem de la recepción</translation>
    </message>
    <message>
        <source>pesagem do caminhão</source>
        <translation>pesaje del camión</translation>
    </message>
    <message>
        <source>alocação em curral</source>
        <translation>asignación a corral</translation>
    </message>
    <message>
        <source>pesagem do curral</source>
        <translation>pesaje del corral</translation>
    </message>
    <message>
        <source>lote de matança</source>
        <translation>lote de matanza</translation>
    </message>
    <message>
        <source>lote de abate</source>
        <translation>lote de faena</translation>
    </message>
    <message>
        <source>nota fiscal de produtor</source>
        <translation>factura de productor</translation>
    </message>
    <message>
        <source>item da nota fiscal</source>
        <translation>ítem de la factura</translation>
    </message>
    <message>
        <source>atestado sanitário</source>
        <translation>certificado sanitario</translation>
    </message>
    <message>
        <source>nota de entrada</source>
        <translation>factura de entrada</translation>
    </message>
    <message>
        <source>conferência de documentação</source>
        <translation>control de documentación</translation>
    </message>
    <message>
        <source>ordem de compra</source>
        <translation>orden de compra</translation>
    </message>
    <message>
        <source>espécie</source>
        <translation>especie</translation>
    </message>
    <message>
        <source>raça</source>
        <translation>raza</translation>
    </message>
    <message>
        <source>cadastro de entidades</source>
        <translation>registro de entidades</translation>
    </message>
    <message>
        <source>propriedade rural</source>
        <translation>propiedad rural</translation>
    </message>
    <message>
        <source>natureza de operação</source>
        <translation>naturaleza de operación</translation>
    </message>
    <message>
        <source>timbrado</source>
        <translation>timbrado</translation>
    </message>
    <message>
        <source>transportadora</source>
        <translation>transportista</translation>
    </message>
    <message>
        <source>motivo de recusa</source>
        <translation>motivo de rechazo</translation>
    </message>
    <message>
        <source>Não é possível excluir o recebimento: o recebimento tem itens. Exclua os itens antes de excluí-lo.</source>
        <translation>No es posible borrar la recepción: la recepción tiene ítems. Borre los ítems antes de borrarla.</translation>
    </message>
    <message>
        <source>Não é possível excluir o recebimento: há notas fiscais de produtor ligadas a ele.</source>
        <translation>No es posible borrar la recepción: hay facturas de productor vinculadas a ella.</translation>
    </message>
    <message>
        <source>Não é possível excluir a pesagem: ela é a pesagem de um recebimento.</source>
        <translation>No es posible borrar el pesaje: es el pesaje de una recepción.</translation>
    </message>
    <message>
        <source>Não é possível excluir o item: seus animais estão alocados em currais. Exclua as alocações antes de excluí-lo.</source>
        <translation>No es posible borrar el ítem: sus animales están asignados a corrales. Borre las asignaciones antes de borrarlo.</translation>
    </message>
    <message>
        <source>Não é possível excluir o item: o item tem pesagens. Estorne as pesagens antes de excluí-lo.</source>
        <translation>No es posible borrar el ítem: el ítem tiene pesajes. Anule los pesajes antes de borrarlo.</translation>
    </message>
    <message>
        <source>Não é possível excluir o item: seus animais já estão em lotes de matança.</source>
        <translation>No es posible borrar el ítem: sus animales ya están en lotes de faena.</translation>
    </message>
    <message>
        <source>Não é possível excluir a alocação: o curral tem pesagens.</source>
        <translation>No es posible borrar la asignación: el corral tiene pesajes.</translation>
    </message>
    <message>
        <source>Não é possível excluir a nota fiscal: a nota tem itens. Exclua os itens antes de excluí-la.</source>
        <translation>No es posible borrar la factura: la factura tiene ítems. Borre los ítems antes de borrarla.</translation>
    </message>
    <message>
        <source>Não é possível excluir a nota fiscal: a nota tem atestados sanitários. Exclua os atestados antes de excluí-la.</source>
        <translation>No es posible borrar la factura: la factura tiene certificados sanitarios. Borre los certificados antes de borrarla.</translation>
    </message>
    <message>
        <source>Não é possível excluir a nota fiscal: ela está referenciada em uma nota de entrada.</source>
        <translation>No es posible borrar la factura: está referenciada en una factura de entrada.</translation>
    </message>
    <message>
        <source>Não é possível excluir: o registro de %1 é usado em %2.</source>
        <translation>No es posible borrar: el registro de %1 se usa en %2.</translation>
    </message>
    <message>
        <source>O código %1 não está cadastrado em %2.</source>
        <translation>El código %1 no está registrado en %2.</translation>
    </message>
</context>
<context>
    <name>RegrasNotaFiscal</name>
    <message>
        <source>O Total dos Itens (R$ %1) não confere com o Valor Total da Nota (R$ %2)! </source>
        <translation>¡El Total de los Ítems (R$ %1) no coincide con el Valor Total de la Factura (R$ %2)! </translation>
    </message>
    <message>
        <source>Natureza Operação Fora do Estado não esta parametrizada! Verifique em parâmetros Compra Gado Aba %1</source>
        <translation>¡Naturaleza de Operación Fuera del Estado no está parametrizada! Verifique en parámetros Compra Ganado Pestaña %1</translation>
    </message>
    <message>
        <source>Natureza Operação Dentro do Estado não parametrizada! Verifique em parâmetros Compra Gado Aba %1</source>
        <translation>¡Naturaleza de Operación Dentro del Estado no parametrizada! Verifique en parámetros Compra Ganado Pestaña %1</translation>
    </message>
    <message>
        <source>Chave de Acesso Inválida!</source>
        <translation>¡Clave de Acceso Inválida!</translation>
    </message>
    <message>
        <source>O CNPJ %1 informado na chave de acesso diverge do CNPJ/CPF cadastrado na Propriedade rural ou Entidade %2 !</source>
        <translation>¡El CNPJ %1 informado en la clave de acceso no coincide con el CNPJ/CPF registrado en la Propiedad rural o Entidad %2!</translation>
    </message>
    <message>
        <source>A Data de Emissão da Nota (%1) é Maior que a Data de Validade (%2) do Número do Timbrado! Por favor, verifique!</source>
        <translation>¡La Fecha de Emisión de la Factura (%1) es Mayor que la Fecha de Validez (%2) del Número de Timbrado! Por favor, verifique.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Não foi possível iniciar a impressão do relatório.</source>
        <translation>No fue posible iniciar la impresión del informe.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1".</source>
        <translation>No fue posible grabar el archivo "%1".</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão configurada neste computador.</source>
        <translation>Ninguna impresora predeterminada configurada en este equipo.</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique si la Balanza está encendida y conectada a la Estación de Trabajo!</translation>
    </message>
    <message>
        <source>A comunicação com a balança na porta "%1" foi interrompida e a porta foi fechada (%2).</source>
        <translation>La comunicación con la balanza en el puerto "%1" se interrumpió y el puerto fue cerrado (%2).</translation>
    </message>
</context>
<context>
    <name>TF_Listagem5</name>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_RecebimentoGadoDetalheRecebimentoPesagem</name>
    <message>
        <source>Peso não informado!</source>
        <translation>¡Peso no informado!</translation>
    </message>
    <message>
        <source>Quantidade não informada!</source>
        <translation>¡Cantidad no informada!</translation>
    </message>
    <message>
        <source>Não é Possível Alterar o peso de uma Pesagem Automática. </source>
        <translation>No es Posible Modificar el peso de un Pesaje Automático. </translation>
    </message>
    <message>
        <source>Local (F9)</source>
        <translation>Local (F9)</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Não existe pesagem a estornar!</source>
        <translation>¡No existe pesaje para revertir!</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate</source>
        <translation>¡El pesaje no puede ser revertido! Este lote ya fue asignado en la escala de faena</translation>
    </message>
    <message>
        <source>A pesagem não pode ser estornada. Lotes já liberados para o faturamento</source>
        <translation>El pesaje no puede ser revertido. Lotes ya liberados para la facturación</translation>
    </message>
    <message>
        <source>O peso líquido não pode ser negativo. Confira a tara!</source>
        <translation>El peso neto no puede ser negativo. ¡Verifique la tara!</translation>
    </message>
</context>
<context>
    <name>TicketTexts</name>
    <message>
        <source>O nome da fila de impressão "%1" não é válido. Use apenas letras, números, "_", "-", "." e "@".</source>
        <translation>El nombre de la cola de impresión "%1" no es válido. Use solo letras, números, "_", "-", "." y "@".</translation>
    </message>
    <message>
        <source>Não foi possível executar o programa "lp" para imprimir na fila "%1": %2</source>
        <translation>No fue posible ejecutar el programa "lp" para imprimir en la cola "%1": %2</translation>
    </message>
    <message>
        <source>A fila de impressão "%1" não respondeu.</source>
        <translation>La cola de impresión "%1" no respondió.</translation>
    </message>
    <message>
        <source>A impressão na fila "%1" falhou: %2</source>
        <translation>La impresión en la cola "%1" falló: %2</translation>
    </message>
    <message>
        <source>Não foi possível abrir a impressora "%1": %2</source>
        <translation>No fue posible abrir la impresora "%1": %2</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>A impressão em "%1" falhou: %2</source>
        <translation>La impresión en "%1" falló: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora de ticket escolhida. Informe a fila de impressão ou o dispositivo da impressora de ticket.</source>
        <translation>No se eligió ninguna impresora de tickets. Informe la cola de impresión o el dispositivo de la impresora de tickets.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta "%1".</source>
        <translation>No fue posible crear la carpeta "%1".</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1": %2</source>
        <translation>No fue posible grabar el archivo "%1": %2</translation>
    </message>
    <message>
        <source>O ticket não tem páginas.</source>
        <translation>El ticket no tiene páginas.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1".</source>
        <translation>No fue posible grabar el archivo "%1".</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão do ticket.</source>
        <translation>No fue posible iniciar la impresión del ticket.</translation>
    </message>
    <message>
        <source>Ticket da Pesagem %1</source>
        <translation>Ticket del Pesaje %1</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Liquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Pesagem:</source>
        <translation>Pesaje:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Hora:</source>
        <translation>Hora:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Placa:</translation>
    </message>
    <message>
        <source>Peso Bruto:</source>
        <translation>Peso Bruto:</translation>
    </message>
    <message>
        <source>Tara:</source>
        <translation>Tara:</translation>
    </message>
    <message>
        <source>Liquido:</source>
        <translation>Neto:</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Corral</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso Liquido</source>
        <translation>Peso Neto</translation>
    </message>
</context>
<context>
    <name>tulka::AbaPesagemRecebimento</name>
    <message>
        <source>Data Peso Bruto</source>
        <translation>Fecha Peso Bruto</translation>
    </message>
    <message>
        <source>Data Tara</source>
        <translation>Fecha Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Operador de báscula</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>Peso &amp;Bruto</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tara</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Pesaje</translation>
    </message>
    <message>
        <source>Pesquisar pesagens feitas em outra balança</source>
        <translation>Buscar pesajes hechos en otra báscula</translation>
    </message>
    <message>
        <source>Imprimir Ticket</source>
        <translation>Imprimir Ticket</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Imprimir Ticket del Pesaje</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Configurar el puerto serie de la báscula</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>¡Complete la fecha del Peso Bruto!</translation>
    </message>
    <message>
        <source>Preencha a data do Tara!</source>
        <translation>¡Complete la fecha de la Tara!</translation>
    </message>
    <message>
        <source>Grave o recebimento antes de imprimir o ticket da pesagem.</source>
        <translation>Grabe la recepción antes de imprimir el ticket del pesaje.</translation>
    </message>
</context>
<context>
    <name>tulka::AvisoOutraEstacao</name>
    <message>
        <source>Este recebimento foi excluído em outra estação.</source>
        <translation>Esta recepción fue eliminada en otra estación.</translation>
    </message>
    <message>
        <source>Este recebimento foi fechado em outra estação.</source>
        <translation>Esta recepción fue cerrada en otra estación.</translation>
    </message>
    <message>
        <source>Este recebimento foi alterado em outra estação.</source>
        <translation>Esta recepción fue modificada en otra estación.</translation>
    </message>
    <message>
        <source>Os recebimentos desta ordem foram fechados em outra estação.</source>
        <translation>Las recepciones de esta orden fueron cerradas en otra estación.</translation>
    </message>
</context>
<context>
    <name>tulka::Database</name>
    <message>
        <source>Não foi possível conectar ao banco de dados: o servidor não respondeu em %1 segundos.</source>
        <translation>No fue posible conectar a la base de datos: el servidor no respondió en %1 segundos.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco de dados.</source>
        <translation>No fue posible conectar a la base de datos.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi restabelecida.</source>
        <translation>La conexión con la base de datos fue restablecida.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida enquanto a gravação era confirmada: não se sabe se ela foi gravada.</source>
        <translation>La conexión con la base de datos se perdió mientras se confirmaba la grabación: no se sabe si fue grabada.</translation>
    </message>
    <message>
        <source>O banco de dados ainda está atendendo a operação anterior. Aguarde e tente novamente.</source>
        <translation>La base de datos aún está atendiendo la operación anterior. Espere e intente nuevamente.</translation>
    </message>
    <message>
        <source>A operação passou do tempo limite de %1 segundos e foi cancelada no servidor.</source>
        <translation>La operación superó el tiempo límite de %1 segundos y fue cancelada en el servidor.</translation>
    </message>
    <message>
        <source>Operação cancelada pelo usuário.</source>
        <translation>Operación cancelada por el usuario.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida e a operação não foi concluída. Tente novamente: a próxima operação reconecta.</source>
        <translation>La conexión con la base de datos se perdió y la operación no se completó. Intente nuevamente: la próxima operación reconecta.</translation>
    </message>
    <message>
        <source>O banco de dados está somente para leitura neste momento: o servidor principal pode estar sendo trocado. Tente novamente em instantes.</source>
        <translation>La base de datos está en modo de solo lectura en este momento: el servidor principal puede estar siendo reemplazado. Intente nuevamente en unos instantes.</translation>
    </message>
    <message>
        <source>Conexão com o banco de dados cancelada pelo usuário.</source>
        <translation>Conexión con la base de datos cancelada por el usuario.</translation>
    </message>
</context>
<context>
    <name>tulka::DatasetModel</name>
    <message>
        <source>"%1" não é um número válido.</source>
        <translation>"%1" no es un número válido.</translation>
    </message>
    <message>
        <source>"%1" não é uma data válida.</source>
        <translation>"%1" no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>tulka::DialogoPortaSerial</name>
    <message>
        <source>Configuração da porta serial</source>
        <translation>Configuración del puerto serie</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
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
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Velocidade (bps)</source>
        <translation>Velocidad (bps)</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
</context>
<context>
    <name>tulka::Field</name>
    <message>
        <source>"%1" não é um número válido.</source>
        <translation>"%1" no es un número válido.</translation>
    </message>
    <message>
        <source>"%1" não é uma data válida.</source>
        <translation>"%1" no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>tulka::HttpClient</name>
    <message>
        <source>(redireciona para %1; redirecionamentos não são seguidos: confira o endereço cadastrado)</source>
        <translation>(redirige a %1; las redirecciones no se siguen: verifique la dirección registrada)</translation>
    </message>
    <message>
        <source>[... cortado: %1 caracteres ao todo]</source>
        <translation>[... recortado: %1 caracteres en total]</translation>
    </message>
    <message>
        <source>Arquivo de certificados (ca_file) ilegível ou vazio: %1</source>
        <translation>Archivo de certificados (ca_file) ilegible o vacío: %1</translation>
    </message>
    <message>
        <source>Tempo esgotado aguardando a resposta de %1 (%2 s)</source>
        <translation>Tiempo agotado esperando la respuesta de %1 (%2 s)</translation>
    </message>
    <message>
        <source>Tempo esgotado ao conectar com %1 (%2 s)</source>
        <translation>Tiempo agotado al conectar con %1 (%2 s)</translation>
    </message>
    <message>
        <source>Aguardando a resposta de %1...</source>
        <translation>Esperando la respuesta de %1...</translation>
    </message>
    <message>
        <source>A resposta de %1 tem %2 e passa do limite de %3 (max_answer_kb): não foi lida.</source>
        <translation>La respuesta de %1 tiene %2 y supera el límite de %3 (max_answer_kb): no se leyó.</translation>
    </message>
    <message>
        <source>Chamada a %1 cancelada pelo usuário.</source>
        <translation>Llamada a %1 cancelada por el usuario.</translation>
    </message>
    <message>
        <source>Conexão recusada por %1: o servidor não está aceitando conexões</source>
        <translation>Conexión rechazada por %1: el servidor no está aceptando conexiones</translation>
    </message>
    <message>
        <source>Certificado de %1 recusado: %2</source>
        <translation>Certificado de %1 rechazado: %2</translation>
    </message>
    <message>
        <source>Falha na comunicação com %1: %2</source>
        <translation>Falla en la comunicación con %1: %2</translation>
    </message>
    <message>
        <source>servidor não encontrado</source>
        <translation>servidor no encontrado</translation>
    </message>
    <message>
        <source>a conexão foi encerrada sem resposta</source>
        <translation>la conexión se cerró sin respuesta</translation>
    </message>
    <message>
        <source>cabeçalho da resposta longo demais</source>
        <translation>encabezado de la respuesta demasiado largo</translation>
    </message>
    <message>
        <source>resposta que não é HTTP</source>
        <translation>respuesta que no es HTTP</translation>
    </message>
    <message>
        <source>linha de situação inválida na resposta</source>
        <translation>línea de estado inválida en la respuesta</translation>
    </message>
    <message>
        <source>cabeçalho inválido na resposta</source>
        <translation>encabezado inválido en la respuesta</translation>
    </message>
    <message>
        <source>tamanho inválido na resposta</source>
        <translation>tamaño inválido en la respuesta</translation>
    </message>
    <message>
        <source>bloco mal formado na resposta</source>
        <translation>bloque mal formado en la respuesta</translation>
    </message>
    <message>
        <source>a conexão foi encerrada antes do fim da resposta</source>
        <translation>la conexión se cerró antes del fin de la respuesta</translation>
    </message>
</context>
<context>
    <name>tulka::IntegrationLog</name>
    <message>
        <source>Não foi possível gravar o log de integração, e por isso a chamada não foi feita: %1</source>
        <translation>No fue posible grabar el registro de integración, y por eso la llamada no se hizo: %1</translation>
    </message>
    <message>
        <source>Não foi possível completar o log de integração: %1</source>
        <translation>No fue posible completar el registro de integración: %1</translation>
    </message>
</context>
<context>
    <name>tulka::LeituraPesoCaminhao</name>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>¡Atención! Báscula no parametrizada, verifique las Parametrizaciones de la Estación en Parámetros de la Producción!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Problemas com a balança! Verifique ou tente novamente!</source>
        <translation>¡Problemas con la báscula! ¡Verifique o intente nuevamente!</translation>
    </message>
    <message>
        <source>O peso digitado deve estar entre 0 e 999999999999 kg.</source>
        <translation>El peso digitado debe estar entre 0 y 999999999999 kg.</translation>
    </message>
</context>
<context>
    <name>tulka::PesagemAoVivo</name>
    <message>
        <source>A balança (conversor de rede) encerrou a conexão.</source>
        <translation>La balanza (conversor de red) cerró la conexión.</translation>
    </message>
    <message>
        <source>Balança conectada em %1:%2</source>
        <translation>Balanza conectada en %1:%2</translation>
    </message>
    <message>
        <source>Nenhum peso estável da balança em %1 s. Confira se o veículo está parado sobre a balança e tente novamente.</source>
        <translation>Ningún peso estable de la balanza en %1 s. Verifique que el vehículo esté detenido sobre la balanza e intente de nuevo.</translation>
    </message>
    <message>
        <source>A balança não envia leituras há %1 s.</source>
        <translation>La balanza no envía lecturas hace %1 s.</translation>
    </message>
    <message>
        <source>Balança não parametrizada</source>
        <translation>Balanza no parametrizada</translation>
    </message>
    <message>
        <source>Sem conexão com a balança em %1:%2</source>
        <translation>Sin conexión con la balanza en %1:%2</translation>
    </message>
    <message>
        <source>Estação sem balança serial: peso digitado</source>
        <translation>Estación sin balanza serie: peso digitado</translation>
    </message>
    <message>
        <source>Porta da balança "%1" fechada</source>
        <translation>Puerto de la balanza "%1" cerrado</translation>
    </message>
    <message>
        <source>Balança conectada na porta %1</source>
        <translation>Balanza conectada en el puerto %1</translation>
    </message>
    <message>
        <source>A leitura da balança foi encerrada.</source>
        <translation>La lectura de la balanza fue finalizada.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta "%1": %2</source>
        <translation>No fue posible abrir el puerto "%1": %2</translation>
    </message>
    <message>
        <source>Sem comunicação com a balança: %1</source>
        <translation>Sin comunicación con la balanza: %1</translation>
    </message>
    <message>
        <source>Balança conectada</source>
        <translation>Balanza conectada</translation>
    </message>
    <message>
        <source>Sem comunicação com a balança: nenhum peso pode ser lido.</source>
        <translation>Sin comunicación con la balanza: no se puede leer ningún peso.</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Aguardando peso estável da balança...</source>
        <translation>Esperando peso estable de la balanza...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A balança ainda mostra o peso que já foi gravado. Aguarde uma nova leitura estável (retire os animais pesados ou coloque os próximos) e tente novamente.</source>
        <translation>La balanza todavía muestra el peso que ya fue grabado. Espere una nueva lectura estable (retire los animales pesados o coloque los siguientes) e intente de nuevo.</translation>
    </message>
</context>
<context>
    <name>tulka::ProvaLogin</name>
    <message>
        <source>o servidor não pediu a senha</source>
        <translation>el servidor no pidió la contraseña</translation>
    </message>
</context>
<context>
    <name>tulka::QuadroAoVivo</name>
    <message>
        <source>A ordem %1 foi alterada em outra estação e não está mais nesta lista.</source>
        <translation>La orden %1 fue modificada en otra estación y ya no está en esta lista.</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_Login</name>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Introduzca el nombre y la Contraseña del Usuario</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_OrdemCompraRecebimentoItem</name>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Vivos</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Muertos</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rechazados</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergencia</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Rastreado</translation>
    </message>
    <message>
        <source>Itens do Recebimento de Gado</source>
        <translation>Ítems de la Recepción de Ganado</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Búsqueda de Especie de Ganado</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Incluye</translation>
    </message>
    <message>
        <source>Inclui Alocação Curral</source>
        <translation>Incluye Asignación de Corral</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Exclui Alocação Curral</source>
        <translation>Excluye Asignación de Corral</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Altera Item no Controle de Recebimento do Gado</source>
        <translation>Modifica Ítem en el Control de Recepción del Ganado</translation>
    </message>
    <message>
        <source>Confirma</source>
        <translation>Confirma</translation>
    </message>
    <message>
        <source>Grava a alocação do curral</source>
        <translation>Graba la asignación del corral</translation>
    </message>
    <message>
        <source>Adiciona </source>
        <translation>Agrega </translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_RecebimentoGado</name>
    <message>
        <source>Linha Produção</source>
        <translation>Línea de Producción</translation>
    </message>
    <message>
        <source>Data do Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Ordens de Compra Recebidas</source>
        <translation>Órdenes de Compra Recibidas</translation>
    </message>
    <message>
        <source>Ordens de Compra não Recebidas</source>
        <translation>Órdenes de Compra no Recibidas</translation>
    </message>
    <message>
        <source>A Receber</source>
        <translation>A Recibir</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Diferença</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
</context>
<context>
    <name>tulka::TCF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>KM Asfalto</source>
        <translation>KM Asfalto</translation>
    </message>
    <message>
        <source>KM Terra</source>
        <translation>KM Tierra</translation>
    </message>
    <message>
        <source>KM Total</source>
        <translation>KM Total</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
    <message>
        <source>Comprador</source>
        <translation>Comprador</translation>
    </message>
    <message>
        <source>Usuário Fechamento</source>
        <translation>Usuario Cierre</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Usuario Aprobación</translation>
    </message>
    <message>
        <source>Inclui Pesagem</source>
        <translation>Incluye Pesaje</translation>
    </message>
    <message>
        <source>Altera Pesagem</source>
        <translation>Modifica Pesaje</translation>
    </message>
    <message>
        <source>Exclui Pesagem</source>
        <translation>Borra Pesaje</translation>
    </message>
    <message>
        <source>Imprimir Ticket da Pesagem</source>
        <translation>Imprimir Ticket del Pesaje</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Recebimento</source>
        <translation>Recepción</translation>
    </message>
    <message>
        <source>Inclui Recebimento do Gado</source>
        <translation>Incluye Recepción de Ganado</translation>
    </message>
    <message>
        <source>Altera Recebimento do Gado</source>
        <translation>Modifica Recepción de Ganado</translation>
    </message>
    <message>
        <source>Exclui Recebimento do Gado</source>
        <translation>Borra Recepción de Ganado</translation>
    </message>
    <message>
        <source>Machos</source>
        <translation>Machos</translation>
    </message>
    <message>
        <source>Fêmeas</source>
        <translation>Hembras</translation>
    </message>
    <message>
        <source>Total do Gado</source>
        <translation>Total de Ganado</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Média(Peso)</source>
        <translation>Media(Peso)</translation>
    </message>
    <message>
        <source>Notas Fiscais</source>
        <translation>Facturas</translation>
    </message>
    <message>
        <source>Inclui Nota Fiscal </source>
        <translation>Incluye Factura </translation>
    </message>
    <message>
        <source>Altera Nota Fiscal</source>
        <translation>Modifica Factura</translation>
    </message>
    <message>
        <source>Exclui Nota Fiscal</source>
        <translation>Borra Factura</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Incluye</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Imprimir &amp;Ticket</source>
        <translation>Imprimir &amp;Ticket</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
</context>
<context>
    <name>tulka::TDBDateTimeEdit</name>
    <message>
        <source>"%1" não é uma data válida.</source>
        <translation>"%1" no es una fecha válida.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Aguarde</name>
    <message>
        <source>Aguarde</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>Aguardando a resposta do banco de dados...</source>
        <translation>Esperando la respuesta de la base de datos...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancelando a operação no banco de dados...</source>
        <translation>Cancelando la operación en la base de datos...</translation>
    </message>
    <message>
        <source>Cancelando...</source>
        <translation>Cancelando...</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de verificación</translation>
    </message>
</context>
<context>
    <name>tulka::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a exclusão, mas o registro foi excluído.</source>
        <translation>La conexión con la base de datos se cayó al confirmar la eliminación, pero el registro fue eliminado.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a gravação, mas o registro foi gravado.</source>
        <translation>La conexión con la base de datos se cayó al confirmar la grabación, pero el registro fue grabado.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a exclusão e o registro não foi excluído. Exclua novamente.</source>
        <translation>La conexión con la base de datos se cayó al confirmar la eliminación y el registro no fue eliminado. Elimínelo nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a gravação e nada foi gravado. Os dados continuam na tela: grave novamente.</source>
        <translation>La conexión con la base de datos se cayó al confirmar la grabación y no se grabó nada. Los datos siguen en la pantalla: grabe nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a exclusão e não foi possível saber se o registro foi excluído. Confira a lista antes de excluir novamente.</source>
        <translation>La conexión con la base de datos se cayó al confirmar la eliminación y no fue posible saber si el registro fue eliminado. Revise la lista antes de eliminar nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a gravação e não foi possível saber se o registro foi gravado. Os dados continuam na tela: confira o registro antes de gravar novamente.</source>
        <translation>La conexión con la base de datos se cayó al confirmar la grabación y no fue posible saber si el registro fue grabado. Los datos siguen en la pantalla: revise el registro antes de grabar nuevamente.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Erro desconhecido</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>tulka::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
    <message>
        <source>Coluna desconhecida no filtro: %1</source>
        <translation>Columna desconocida en el filtro: %1</translation>
    </message>
    <message>
        <source>Operador desconhecido no filtro: %1</source>
        <translation>Operador desconocido en el filtro: %1</translation>
    </message>
</context>
<context>
    <name>tulka::TF_LoginOrdemCompra</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
    </message>
    <message>
        <source>Não foi possível conferir a senha no servidor: %1</source>
        <translation>No fue posible verificar la contraseña en el servidor: %1</translation>
    </message>
</context>
<context>
    <name>tulka::TF_OrdemCompraDetalheNFP</name>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>¡El Código seleccionado no es un ganadero válido! </translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Ganadero está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Não existe Propriedade Rural cadastrada para o Pecuarista! </source>
        <translation>¡No existe Propiedad Rural registrada para el Ganadero! </translation>
    </message>
    <message>
        <source>Número Timbrado inválido ou não cadastrado! Por favor, verifique!</source>
        <translation>¡Número de Timbrado inválido o no registrado! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Propriedade Rural inválida para o Pecuarista informado ! </source>
        <translation>¡Propiedad Rural inválida para el Ganadero informado! </translation>
    </message>
    <message>
        <source>O modelo do documento fiscal deve ser informado ! </source>
        <translation>¡Debe informarse el modelo del documento fiscal! </translation>
    </message>
    <message>
        <source>O número do documento fiscal deve ser informado ! </source>
        <translation>¡Debe informarse el número del documento fiscal! </translation>
    </message>
    <message>
        <source>O valor do documento fiscal deve ser informado ! </source>
        <translation>¡Debe informarse el valor del documento fiscal! </translation>
    </message>
    <message>
        <source>Grupo de ICMS não cadastrado para Natureza Operação %1 e região da propriedade rural! Verifique o cadastro de Grupo de ICMS. </source>
        <translation>¡Grupo de ICMS no registrado para la Naturaleza de Operación %1 y la región de la propiedad rural! Verifique el registro de Grupos de ICMS. </translation>
    </message>
    <message>
        <source>A chave de acesso deve ser informada quando espécie for NFe! </source>
        <translation>¡Debe informarse la clave de acceso cuando la especie es NFe! </translation>
    </message>
    <message>
        <source>O Número do Timbrado não foi informado! Por favor, verifique!</source>
        <translation>¡No se informó el Número de Timbrado! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Não é possível excluir esta nota pois existem itens informados na mesma! Por favor, exclua-os e tente novamente!</source>
        <translation>¡No es posible eliminar esta factura porque tiene ítems informados! Por favor, elimínelos e intente nuevamente.</translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: %1 | Série: %2 | Empresa: %3 | Data Entrada: %4. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation>¡Atención! Operación no Permitida, esta factura de productor está referenciada en una factura de suministros. Factura Entrada: %1 | Serie: %2 | Empresa: %3 | Fecha Entrada: %4. Para continuar con la operación, elimine el vínculo en el programa de Facturas de Entrada. </translation>
    </message>
    <message>
        <source>Notas Fiscais dos Produtores</source>
        <translation>Facturas de los Productores</translation>
    </message>
    <message>
        <source> Número</source>
        <translation> Número</translation>
    </message>
    <message>
        <source>Modelo Documento Fiscal</source>
        <translation>Modelo Documento Fiscal</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation>Clave de Acceso</translation>
    </message>
    <message>
        <source>Nº Timbrado</source>
        <translation>Nº Timbrado</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Natureza Operação</source>
        <translation>Naturaleza Operación</translation>
    </message>
    <message>
        <source>Série / Sub-Série</source>
        <translation>Serie / Subserie</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Data Entrada</source>
        <translation>Fecha Entrada</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>Base Cálculo ICMS</translation>
    </message>
    <message>
        <source>ICMS %</source>
        <translation>ICMS %</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>Valor ICMS Frete</source>
        <translation>Valor ICMS Flete</translation>
    </message>
    <message>
        <source>Pesquisa Proprietários</source>
        <translation>Búsqueda de Propietarios</translation>
    </message>
    <message>
        <source>Pesquisa Propriedades Rurais</source>
        <translation>Búsqueda de Propiedades Rurales</translation>
    </message>
    <message>
        <source>Pesquisa Natureza Operação</source>
        <translation>Busca Naturaleza Operación</translation>
    </message>
    <message>
        <source>&amp;Gerar Itens </source>
        <translation>&amp;Generar Ítems </translation>
    </message>
    <message>
        <source>Itens</source>
        <translation>Ítems</translation>
    </message>
    <message>
        <source>Atestados Sanitários</source>
        <translation>Certificados Sanitarios</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Incluye</translation>
    </message>
    <message>
        <source>Inclui Itens na NFP</source>
        <translation>Incluye Ítems en la NFP</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Altera Itens na NFP</source>
        <translation>Modifica Ítems de la NFP</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Exclui Itens na NFP</source>
        <translation>Elimina Ítems de la NFP</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Grava</source>
        <translation>Graba</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Base Cálculo</source>
        <translation>Base Cálculo</translation>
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
        <translation>Ítems de las Facturas de los Productores</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Base Cálculo ICMS</source>
        <translation>Base Cálculo ICMS</translation>
    </message>
    <message>
        <source>ICMS %</source>
        <translation>ICMS %</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>Pesquisa Código dos Produtos</source>
        <translation>Busca Código de los Productos</translation>
    </message>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡Esta especie %1 está desactivada en el sistema!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>tulka::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, "Ativo" ou "Inativo" !</source>
        <translation>Informe una de las situaciones, "Activo" o "Inactivo" !</translation>
    </message>
</context>
<context>
    <name>tulka::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación Inconsistencias Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoConferenciaDocumentacao</name>
    <message>
        <source>Conferência Cartão de Assinatura x Documentação Recebida</source>
        <translation>Verificación Tarjeta de Firmas x Documentación Recibida</translation>
    </message>
    <message>
        <source>&amp;Visualizar Cartão de Assinatura</source>
        <translation>&amp;Ver Tarjeta de Firmas</translation>
    </message>
    <message>
        <source>ID Ordem Compra</source>
        <translation>ID Orden de Compra</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Cartão de Assinatura</source>
        <translation>Tarjeta de Firmas</translation>
    </message>
    <message>
        <source>Conferido por</source>
        <translation>Verificado por</translation>
    </message>
    <message>
        <source>Data Conferência</source>
        <translation>Fecha Verificación</translation>
    </message>
    <message>
        <source>Responsável Legal</source>
        <translation>Responsable Legal</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>CPF</source>
        <translation>CPF</translation>
    </message>
    <message>
        <source>Recusar Documentação</source>
        <translation>Rechazar Documentación</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro de Entidades - Pecuarista!</source>
        <translation>¡El proveedor %1 no tiene Tarjeta de Firmas Vigente! Verifique el Registro de Entidades - Ganadero!</translation>
    </message>
    <message>
        <source>Informe o Nome do Responsável Legal!</source>
        <translation>¡Informe el Nombre del Responsable Legal!</translation>
    </message>
    <message>
        <source>Informe o CPF do Responsável Legal!</source>
        <translation>¡Informe el CPF del Responsable Legal!</translation>
    </message>
    <message>
        <source>CPF inválido !</source>
        <translation>¡CPF inválido!</translation>
    </message>
    <message>
        <source>Informe o motivo da recusa!</source>
        <translation>¡Informe el motivo del rechazo!</translation>
    </message>
    <message>
        <source>Cartão de Assinatura não anexado! Verifique.</source>
        <translation>¡Tarjeta de Firmas no adjunta! Verifique.</translation>
    </message>
    <message>
        <source>Erro ao Abrir o Cartão de Assinatura!</source>
        <translation>¡Error al Abrir la Tarjeta de Firmas!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGado</name>
    <message>
        <source>Recebimento do Gado</source>
        <translation>Recepción del Ganado</translation>
    </message>
    <message>
        <source>&amp;Detalhe</source>
        <translation>&amp;Detalle</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Assessor Pecuário</source>
        <translation>Asesor Ganadero</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Qtde Receber</source>
        <translation>Cant. a Recibir</translation>
    </message>
    <message>
        <source>Qtde Recebida</source>
        <translation>Cant. Recibida</translation>
    </message>
    <message>
        <source>Seq Abate</source>
        <translation>Sec. Faena</translation>
    </message>
    <message>
        <source>Operação não permitida! O sistema está configurado para utilizar lotes reservados por pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!</source>
        <translation>¡Operación no permitida! El sistema está configurado para utilizar lotes reservados por ganadero y para ello es necesario utilizar el nuevo registro de Recepciones de Animales!</translation>
    </message>
    <message>
        <source>Atenção! Para utilizar esta tela é necessario que o parametro </source>
        <translation>¡Atención! Para utilizar esta pantalla es necesario que el parámetro </translation>
    </message>
    <message>
        <source>Utiliza Ordem Recebimento</source>
        <translation>Utiliza Orden Recepción</translation>
    </message>
    <message>
        <source> nas Configurações do Sistema seja igual a zero</source>
        <translation> en la Configuración del Sistema sea igual a cero</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <translation>Fecha inválida: %1</translation>
    </message>
    <message>
        <source>Linha Produção: %1 - Data do Abate: %2</source>
        <translation>Línea de Producción: %1 - Fecha de Faena: %2</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalhe</name>
    <message>
        <source>Detalhes do Recebimento de Gado</source>
        <translation>Detalles de la Recepción de Ganado</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reabrir</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Reabrir Recebimento Gado</source>
        <translation>Reabrir Recepción de Ganado</translation>
    </message>
    <message>
        <source>Fechar Recebimento Gado</source>
        <translation>Cerrar Recepción de Ganado</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Verificador</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportadora</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Cabeças</source>
        <translation>Cabezas</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation>Fecha Emisión</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Valor ICMS</source>
        <translation>Valor ICMS</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Recorridos</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Fecha Embarque</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Fecha Llegada</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cantidad Bovinos</translation>
    </message>
    <message>
        <source>Atenção! Operação Não Permitida, Escala de Abate está Fechada!</source>
        <translation>¡Atención! Operación no permitida, ¡la Escala de Faena está cerrada!</translation>
    </message>
    <message>
        <source>Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. Nota Entrada: %1 | Série: %2 | Empresa: %3 | Data Entrada: %4. Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. </source>
        <translation>¡Atención! Operación no Permitida, esta factura de productor está referenciada en una factura de suministros. Factura Entrada: %1 | Serie: %2 | Empresa: %3 | Fecha Entrada: %4. Para continuar con la operación, elimine el vínculo en el programa de Facturas de Entrada. </translation>
    </message>
    <message>
        <source>%1 ainda não está disponível.</source>
        <translation>%1 todavía no está disponible.</translation>
    </message>
    <message>
        <source>Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração.</source>
        <translation>¡Atención! No es posible reabrir la Recepción porque fue originada por la API de Integración.</translation>
    </message>
    <message>
        <source>Confirma o Fechamento do Recebimento Gado?</source>
        <translation>¿Confirma el Cierre de la Recepción de Ganado?</translation>
    </message>
    <message>
        <source>Confirma a Reabertura do Recebimento Gado?</source>
        <translation>¿Confirma la Reapertura de la Recepción de Ganado?</translation>
    </message>
    <message>
        <source>Verificando a conexão com o banco de dados...</source>
        <translation>Verificando la conexión con la base de datos...</translation>
    </message>
    <message>
        <source>Aguardando a ordem de compra %1...</source>
        <translation>Esperando la orden de compra %1...</translation>
    </message>
    <message>
        <source>O recebimento desta ordem de compra já foi fechado em outra estação.</source>
        <translation>La recepción de esta orden de compra ya fue cerrada en otra estación.</translation>
    </message>
    <message>
        <source>O recebimento desta ordem de compra já foi reaberto em outra estação.</source>
        <translation>La recepción de esta orden de compra ya fue reabierta en otra estación.</translation>
    </message>
    <message>
        <source>Executando a integração PROTHEUS...</source>
        <translation>Ejecutando la integración PROTHEUS...</translation>
    </message>
    <message>
        <source>Fechando os recebimentos...</source>
        <translation>Cerrando las recepciones...</translation>
    </message>
    <message>
        <source>Verificando a origem dos recebimentos...</source>
        <translation>Verificando el origen de las recepciones...</translation>
    </message>
    <message>
        <source>Reabrindo os recebimentos...</source>
        <translation>Reabriendo las recepciones...</translation>
    </message>
    <message>
        <source>Comunicando com a API de Integração...</source>
        <translation>Comunicando con la API de Integración...</translation>
    </message>
    <message>
        <source>Comunicando com o WebHooks...</source>
        <translation>Comunicando con los WebHooks...</translation>
    </message>
    <message>
        <source>Gravando...</source>
        <translation>Grabando...</translation>
    </message>
    <message>
        <source>Desfazendo o aviso à API de Integração...</source>
        <translation>Deshaciendo el aviso a la API de Integración...</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário.</source>
        <translation>El registro fue modificado o eliminado por otro usuario.</translation>
    </message>
    <message>
        <source>A ordem de compra %1 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos uma para ser avisado do fechamento. Inclua a nota fiscal na aba "Notas Fiscais" e feche novamente.</source>
        <translation>La orden de compra %1 no tiene factura de productor, y el WebHooks necesita al menos una para ser avisado del cierre. Incluya la factura en la pestaña "Notas Fiscais" y cierre nuevamente.</translation>
    </message>
    <message>
        <source>A ordem de compra %1 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos uma para ser avisado da reabertura: o recebimento continua fechado.</source>
        <translation>La orden de compra %1 no tiene factura de productor, y el WebHooks necesita al menos una para ser avisado de la reapertura: la recepción sigue cerrada.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi restabelecida.</source>
        <translation>La conexión con la base de datos fue restablecida.</translation>
    </message>
    <message>
        <source>O fechamento da ordem de compra %1 não foi gravado: esta chamada não deve ser reenviada.</source>
        <translation>El cierre de la orden de compra %1 no se grabó: esta llamada no debe reenviarse.</translation>
    </message>
    <message>
        <source>A reabertura da ordem de compra %1 não foi gravada: esta chamada não deve ser reenviada.</source>
        <translation>La reapertura de la orden de compra %1 no se grabó: esta llamada no debe reenviarse.</translation>
    </message>
    <message>
        <source>Verificando se a gravação foi concluída...</source>
        <translation>Verificando si la grabación se concluyó...</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar o fechamento, mas o recebimento foi fechado.</source>
        <translation>La conexión con la base de datos cayó al confirmar el cierre, pero la recepción fue cerrada.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a reabertura, mas o recebimento foi reaberto.</source>
        <translation>La conexión con la base de datos cayó al confirmar la reapertura, pero la recepción fue reabierta.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar o fechamento e o recebimento não foi fechado: nada foi gravado. Feche novamente.</source>
        <translation>La conexión con la base de datos cayó al confirmar el cierre y la recepción no fue cerrada: nada se grabó. Cierre nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a reabertura e o recebimento não foi reaberto: nada foi gravado. Reabra novamente.</source>
        <translation>La conexión con la base de datos cayó al confirmar la reapertura y la recepción no fue reabierta: nada se grabó. Reabra nuevamente.</translation>
    </message>
    <message>
        <source>A gravação não pôde ser confirmada: esta chamada só é feita se a ordem de compra %1 estiver como ela diz.</source>
        <translation>La grabación no pudo confirmarse: esta llamada solo se hace si la orden de compra %1 está como ella dice.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar o fechamento e não foi possível saber se o recebimento foi fechado. Confira a situação da ordem de compra antes de tentar de novo. O reenvio do log de integração (tulka-integracao) acerta a API de Integração conforme o que o banco de dados guardou.</source>
        <translation>La conexión con la base de datos cayó al confirmar el cierre y no fue posible saber si la recepción fue cerrada. Verifique la situación de la orden de compra antes de intentar de nuevo. El reenvío del registro de integración (tulka-integracao) ajusta la API de Integración según lo que la base de datos guardó.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados caiu ao confirmar a reabertura e não foi possível saber se o recebimento foi reaberto. Confira a situação da ordem de compra antes de tentar de novo. O reenvio do log de integração (tulka-integracao) acerta a API de Integração conforme o que o banco de dados guardou.</source>
        <translation>La conexión con la base de datos cayó al confirmar la reapertura y no fue posible saber si la recepción fue reabierta. Verifique la situación de la orden de compra antes de intentar de nuevo. El reenvío del registro de integración (tulka-integracao) ajusta la API de Integración según lo que la base de datos guardó.</translation>
    </message>
    <message>
        <source>O recebimento foi fechado, mas o log de integração não pôde ser completado: as chamadas desta operação aparecem nele como pendentes.</source>
        <translation>La recepción fue cerrada, pero el registro de integración no pudo completarse: las llamadas de esta operación aparecen en él como pendientes.</translation>
    </message>
    <message>
        <source>O recebimento foi reaberto, mas o log de integração não pôde ser completado: as chamadas desta operação aparecem nele como pendentes.</source>
        <translation>La recepción fue reabierta, pero el registro de integración no pudo completarse: las llamadas de esta operación aparecen en él como pendientes.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalhePesagem</name>
    <message>
        <source>O peso lido não é um número. Nada foi gravado.</source>
        <translation>El peso leído no es un número. No se grabó nada.</translation>
    </message>
    <message>
        <source>O peso não pode ser negativo. Nada foi gravado.</source>
        <translation>El peso no puede ser negativo. No se grabó nada.</translation>
    </message>
    <message>
        <source>O peso é maior que o máximo aceito (999999999999 kg). Nada foi gravado.</source>
        <translation>El peso es mayor que el máximo aceptado (999999999999 kg). No se grabó nada.</translation>
    </message>
    <message>
        <source>Preencha a data do Peso Bruto!</source>
        <translation>¡Complete la fecha del Peso Bruto!</translation>
    </message>
    <message>
        <source>Preencha a data da Tara!</source>
        <translation>¡Complete la fecha de la Tara!</translation>
    </message>
    <message>
        <source>Recebimento Gado Detalhe Pesagem</source>
        <translation>Recepción Ganado Detalle Pesaje</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Balanceiro</source>
        <translation>Operador de báscula</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Km Rodado</source>
        <translation>Km Recorridos</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Fecha Embarque</translation>
    </message>
    <message>
        <source>Data Chegada</source>
        <translation>Fecha Llegada</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Quantidade Bovino</source>
        <translation>Cantidad Bovinos</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Peso &amp;Bruto</source>
        <translation>Peso &amp;Bruto</translation>
    </message>
    <message>
        <source>Ler o peso bruto</source>
        <translation>Leer el peso bruto</translation>
    </message>
    <message>
        <source>&amp;Tara</source>
        <translation>&amp;Tara</translation>
    </message>
    <message>
        <source>Ler a tara</source>
        <translation>Leer la tara</translation>
    </message>
    <message>
        <source> Pesagem</source>
        <translation> Pesaje</translation>
    </message>
    <message>
        <source>Pesquisar pesagens feitas em outra balança</source>
        <translation>Buscar pesajes hechos en otra báscula</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Configurar el puerto serie de la báscula</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Operação não permitida! Data do Peso Bruto Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha del Peso Bruto Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data da Tara Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de la Tara Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Embarque Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Embarque Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Data de Chegada Inválida, Verifique!</source>
        <translation>¡Operación no permitida! Fecha de Llegada Inválida, ¡Verifique!</translation>
    </message>
    <message>
        <source>O peso líquido não pode ser negativo: a tara (%1 kg) é maior que o peso bruto (%2 kg). Verifique as pesagens; nada foi gravado.</source>
        <translation>El peso neto no puede ser negativo: la tara (%1 kg) es mayor que el peso bruto (%2 kg). Verifique los pesajes; no se grabó nada.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalheRecebimento</name>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Fornecedor Ordem de Compra (Faturamento)</source>
        <translation>Proveedor de la Orden de Compra (Facturación)</translation>
    </message>
    <message>
        <source>Pecuarista</source>
        <translation>Ganadero</translation>
    </message>
    <message>
        <source>Propriedade Rural</source>
        <translation>Propiedad Rural</translation>
    </message>
    <message>
        <source>Fornecedor Diferente da Ordem de Compra</source>
        <translation>Proveedor Diferente de la Orden de Compra</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Conferente</source>
        <translation>Verificador</translation>
    </message>
    <message>
        <source>Tempo Viagem</source>
        <translation>Tiempo Viaje</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportadora</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Placa / Estado</translation>
    </message>
    <message>
        <source>Tipo Frota</source>
        <translation>Tipo Flota</translation>
    </message>
    <message>
        <source>Meio de Transporte</source>
        <translation>Medio de Transporte</translation>
    </message>
    <message>
        <source>Distância Percorrida</source>
        <translation>Distancia Recorrida</translation>
    </message>
    <message>
        <source>Embarque</source>
        <translation>Embarque</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Tempo de Viagem</source>
        <translation>Tiempo de Viaje</translation>
    </message>
    <message>
        <source>Minuta</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>Pesquisa Proprietários</source>
        <translation>Búsqueda de Propietarios</translation>
    </message>
    <message>
        <source>Pesquisa Propriedades Rurais</source>
        <translation>Búsqueda de Propiedades Rurales</translation>
    </message>
    <message>
        <source>Pesquisa Pesagens</source>
        <translation>Búsqueda de Pesajes</translation>
    </message>
    <message>
        <source>Pesquisa Motoristas</source>
        <translation>Búsqueda de Conductores</translation>
    </message>
    <message>
        <source>Pesquisa Transportadora</source>
        <translation>Búsqueda de Transportista</translation>
    </message>
    <message>
        <source>Pesquisa Tipo Frota</source>
        <translation>Búsqueda de Tipo de Flota</translation>
    </message>
    <message>
        <source>Controle Recebimento Gado</source>
        <translation>Control de Recepción de Ganado</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Itens Recebidos</source>
        <translation>Ítems Recibidos</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Incluye</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Excluye</translation>
    </message>
    <message>
        <source>Inclui Item no Controle de Recebimento do Gado</source>
        <translation>Incluye Ítem en el Control de Recepción del Ganado</translation>
    </message>
    <message>
        <source>Altera Item no Controle de Recebimento do Gado</source>
        <translation>Modifica Ítem en el Control de Recepción del Ganado</translation>
    </message>
    <message>
        <source>Exclui Item no Controle de Recebimento do Gado</source>
        <translation>Excluye Ítem del Control de Recepción del Ganado</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agrega</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Código Espécie</source>
        <translation>Código Especie</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>O Código selecionado não é um pecuarista válido! </source>
        <translation>¡El Código seleccionado no es un ganadero válido! </translation>
    </message>
    <message>
        <source>Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Ganadero está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Propriedade Rural não cadastrada: %1</source>
        <translation>Propiedad Rural no registrada: %1</translation>
    </message>
    <message>
        <source>Pesagem %1 não encontrada nesta Ordem de Compra!</source>
        <translation>¡Pesaje %1 no encontrado en esta Orden de Compra!</translation>
    </message>
    <message>
        <source>Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!</source>
        <translation>Conductor no registrado en el Sistema, ¡verifique el registro de Empleados!</translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Transportadora não cadastrada: %1</source>
        <translation>Transportista no registrado: %1</translation>
    </message>
    <message>
        <source>Atenção! Transportadora não localizada com o código informado!</source>
        <translation>¡Atención! Transportista no encontrado con el código informado!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Transportista está inactivado en el Sistema. ¡Verifique el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Tipo de Frota não cadastrado: %1</source>
        <translation>Tipo de Flota no registrado: %1</translation>
    </message>
    <message>
        <source>O Campo Embarque deve ser preenchido! </source>
        <translation>¡El Campo Embarque debe completarse! </translation>
    </message>
    <message>
        <source>O Campo Chegada deve ser preenchido! </source>
        <translation>¡El Campo Llegada debe completarse! </translation>
    </message>
    <message>
        <source>A Chegada não pode ser anterior ao Embarque!</source>
        <translation>¡La Llegada no puede ser anterior al Embarque!</translation>
    </message>
    <message>
        <source>Espécie não cadastrada!</source>
        <translation>¡Especie no registrada!</translation>
    </message>
    <message>
        <source>A espécie informada no recebimento não foi negociada na Ordem de Compra.</source>
        <translation>La especie informada en la recepción no fue negociada en la Orden de Compra.</translation>
    </message>
    <message>
        <source>Ordem de Compra: </source>
        <translation>Orden de Compra: </translation>
    </message>
    <message>
        <source>Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja efetuado!</source>
        <translation>¡Será necesario incluir esta especie en la Orden de Compra para que se efectúe la Recepción!</translation>
    </message>
    <message>
        <source>Deseja continuar ?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Raça não cadastrada!</source>
        <translation>¡Raza no registrada!</translation>
    </message>
    <message>
        <source>Este item não pode ser excluído: seus animais já foram alocados em currais ou pesados. Exclua as alocações ou estorne as pesagens do item antes de excluí-lo.</source>
        <translation>Este ítem no puede ser eliminado: sus animales ya fueron asignados a corrales o pesados. Elimine las asignaciones o revierta los pesajes del ítem antes de eliminarlo.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>O recebimento %1 foi fechado em outra estação e não pode mais ser alterado; nada foi gravado.</source>
        <translation>La recepción %1 fue cerrada en otra estación y ya no puede modificarse; no se grabó nada.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalheRecebimentoDetalhe</name>
    <message>
        <source>Itens do Recebimento Gado</source>
        <translation>Ítems de la Recepción de Ganado</translation>
    </message>
    <message>
        <source>Existem alterações pendentes na Alocação de Currais! Deseja gravar? </source>
        <translation>¡Hay cambios pendientes en la Asignación de Corrales! ¿Desea grabar? </translation>
    </message>
    <message>
        <source>A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!</source>
        <translation>¡La cantidad de cabezas distribuidas en los corrales no puede superar la cantidad recibida!</translation>
    </message>
</context>
<context>
    <name>tulka::TF_RecebimentoGadoDetalheRecebimentoPesagem</name>
    <message>
        <source>Itens do Recebimento de Matéria Prima</source>
        <translation>Ítems de la Recepción de Materia Prima</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Raça</source>
        <translation>Raza</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Tara (F8)</source>
        <translation>Tara (F8)</translation>
    </message>
    <message>
        <source>Quantidade(F7)</source>
        <translation>Cantidad(F7)</translation>
    </message>
    <message>
        <source>Peso (F6)</source>
        <translation>Peso (F6)</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Vivos</source>
        <translation>Vivos</translation>
    </message>
    <message>
        <source>Mortos</source>
        <translation>Muertos</translation>
    </message>
    <message>
        <source>Rejeitados</source>
        <translation>Rechazados</translation>
    </message>
    <message>
        <source>Emergência</source>
        <translation>Emergencia</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>(F5) Confirma</source>
        <translation>(F5) Confirma</translation>
    </message>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Configurar a porta serial da balança</source>
        <translation>Configurar el puerto serie de la báscula</translation>
    </message>
    <message>
        <source>Estorna</source>
        <translation>Revierte</translation>
    </message>
    <message>
        <source>Estorna última pesagem</source>
        <translation>Revierte el último pesaje</translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Altera Item da Pesagem</source>
        <translation>Modifica Ítem del Pesaje</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Búsqueda de Especie de Ganado</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Rastreado</source>
        <translation>Rastreado</translation>
    </message>
    <message>
        <source>Atenção! Balança não parametrizada, verifique as Parametrizações da Estação em Parâmetros da Produção!</source>
        <translation>¡Atención! Báscula no parametrizada, verifique las Parametrizaciones de la Estación en Parámetros de la Producción!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Pesagem desativada. Balança não parametrizada.</source>
        <translation>Pesaje desactivado. Balanza no parametrizada.</translation>
    </message>
    <message>
        <source>Pesagem desativada. Terminal sem porta serial.</source>
        <translation>Pesaje desactivado. Terminal sin puerto serie.</translation>
    </message>
    <message>
        <source>Recebimento fechado: somente consulta.</source>
        <translation>Recepción cerrada: solo consulta.</translation>
    </message>
</context>
<context>
    <name>tulka::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>tulka::TNumEdit</name>
    <message>
        <source>O valor não pode ser negativo.</source>
        <translation>El valor no puede ser negativo.</translation>
    </message>
    <message>
        <source>O valor deve ser no mínimo %1.</source>
        <translation>El valor debe ser como mínimo %1.</translation>
    </message>
    <message>
        <source>O valor deve ser no máximo %1.</source>
        <translation>El valor debe ser como máximo %1.</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>"%1" não é um número. A caixa aceita só números.</source>
        <translation>"%1" no es un número. La casilla acepta solo números.</translation>
    </message>
    <message>
        <source>"%1" tem decimais e esta caixa aceita só números inteiros.</source>
        <translation>"%1" tiene decimales y esta casilla acepta solo números enteros.</translation>
    </message>
</context>
<context>
    <name>tulka::Transaction</name>
    <message>
        <source>Um erro anterior interrompeu a gravação; nada foi gravado.</source>
        <translation>Un error anterior interrumpió la grabación; no se grabó nada.</translation>
    </message>
</context>
<context>
    <name>tulka::UpdateSql</name>
    <message>
        <source>O registro foi alterado ou excluído por outro usuário.</source>
        <translation>El registro fue modificado o eliminado por otro usuario.</translation>
    </message>
</context>
<context>
    <name>tulka::VisorPeso</name>
    <message>
        <source>Peso estável</source>
        <translation>Peso estable</translation>
    </message>
    <message>
        <source>Peso em movimento</source>
        <translation>Peso en movimiento</translation>
    </message>
    <message>
        <source>Sem comunicação</source>
        <translation>Sin comunicación</translation>
    </message>
</context>
<context>
    <name>tulka::itemrecebimento</name>
    <message>
        <source>Atenção! Esta espécie %1 está inativado no sistema!</source>
        <translation>¡Atención! ¡Esta especie %1 está desactivada en el sistema!</translation>
    </message>
    <message>
        <source>Pesquisa Espécie de Gado</source>
        <translation>Búsqueda de Especie de Ganado</translation>
    </message>
    <message>
        <source>Pesquisa Raça</source>
        <translation>Búsqueda de Raza</translation>
    </message>
</context>
<context>
    <name>tulka::module</name>
    <message>
        <source>O módulo já foi finalizado (LibExit). Carregue-o novamente antes de usá-lo.</source>
        <translation>El módulo ya fue finalizado (LibExit). Cárguelo nuevamente antes de usarlo.</translation>
    </message>
    <message>
        <source>O módulo não tem uma aplicação onde executar.</source>
        <translation>El módulo no tiene una aplicación donde ejecutarse.</translation>
    </message>
</context>
<context>
    <name>tulka::tQuendralApi</name>
    <message>
        <source>A chamada não foi feita.</source>
        <translation>La llamada no se hizo.</translation>
    </message>
    <message>
        <source>O recebimento da ordem de compra %1 está aberto: o fechamento não foi reenviado.</source>
        <translation>La recepción de la orden de compra %1 está abierta: el cierre no se reenvió.</translation>
    </message>
    <message>
        <source>O recebimento da ordem de compra %1 está fechado: a reabertura não foi reenviada.</source>
        <translation>La recepción de la orden de compra %1 está cerrada: la reapertura no se reenvió.</translation>
    </message>
</context>
<context>
    <name>tulka::ticket::TicketSetupDialog</name>
    <message>
        <source>Configurar Impressão do Ticket</source>
        <translation>Configurar Impresión del Ticket</translation>
    </message>
    <message>
        <source>Fila de impressão em modo raw (CUPS) ou caminho do dispositivo da impressora, como /dev/usb/lp0</source>
        <translation>Cola de impresión en modo raw (CUPS) o ruta del dispositivo de la impresora, como /dev/usb/lp0</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Impressora:</source>
        <translation>Impresora:</translation>
    </message>
    <message>
        <source>Cópias:</source>
        <translation>Copias:</translation>
    </message>
</context>
</TS>