/*
 * Holds the SQL text of an order's receiving detail: receipts, producer invoices, truck weighings,
 * their totals, and the checks around closing. Functions return the text only; running it and
 * binding its parameters is left to the caller. The insert and update parameters carry the column
 * aliases of the matching select, and OLD_ marks the key as it was loaded, so a select and its
 * writing statements must be changed together. Closing or reopening takes three statements in one
 * transaction: bloqueiaOrdemSql, then situacaoFechamentoSql, then fecharReabrirSql.
 */
#include "DetalheStatements.h"

namespace tulka::detalhe {

namespace {
// Saves of a receipt wait a bounded time for rows another workstation holds (closing the
// order, or saving the same receipt) and then fail with the lock time-out error instead of
// freezing the window. The setting ends with the saving transaction; the condition is
// evaluated once, before the first row is touched.
const QString esperaLimitada =
    QStringLiteral("(SELECT ") + esperaBloqueioSql() + QStringLiteral(") IS NOT NULL");
} // namespace

QString esperaBloqueioSql()
{
    // current_setting with true yields null instead of an error when the setting is unknown, and
    // nullif treats an empty one the same way, so both fall back to '15s'; a session value of '5s'
    // is used as it is. The last true makes set_config local to the transaction. set_config
    // returns the value it has set, which is not null here, so the IS NOT NULL test in
    // esperaLimitada holds and filters no row out.
    return QStringLiteral(
        "set_config('lock_timeout', coalesce(nullif(current_setting('tulka.espera_bloqueio', "
        "true), ''), '15s'), true)");
}

// The one-row lookups are subqueries rather than outer joins: with a dozen tables in one
// join the planner spent several times the execution on every opening.
QStringList recebimentoSql()
{
    // Two details need care. The subqueries for city and state use the same join, ORDER BY and
    // LIMIT 1, so both come from the same cidade row; changing one alone could pair a city with
    // another state. min() OVER () repeats the order's lowest receipt id on every row, so any
    // receipt can be compared with the principal one without a second query. xmin is PostgreSQL's
    // mark of the transaction that wrote the row version, so it differs after another
    // transaction's save.
    return {
        "/*PRG# 3364*/",
        "SELECT R.id_recebimento_gado \"Número Recebimento\", R.id_ordem_compra_gado \"Número Ordem\",",
        "       R.conferente \"Conferente\", R.data_emissao \"Data Emissão\",",
        "       R.id_entidade_proprietario, R.id_propriedade_rural \"Código Propriedade Rural\",",
        "       R.pecuarista_principal, R.observacao \"Observação\", R.id_pesagem_gado \"Código Pesagem "
        "Gado\",",
        "       R.tempo_viagem, R.meio_transporte, R.sequencial_transportadora \"Transportadora\",",
        "       R.data_embarque \"Data Embarque\", R.data_chegada \"Chegada\", R.motorista \"Motorista\",",
        "       R.codigo_motorista, R.km_recebimento \"KM Recebimento\", R.km_negociado \"KM Negociado\",",
        "       R.km_negociado_terra, R.placa_caminhao \"Placa\", R.uf_placa \"UF Placa\", R.minuta "
        "\"Minuta\",",
        "       R.codigo_tipo_frota \"Codigo Frota\", R.equipamento_codigo, R.valor_frete, "
        "R.cabecas_negociada,",
        "       R.id_recebimento_gado_assinatura, R.data_fechamento, R.usuario_fechamento,",
        "       R.id_recebimento_gado_integra, R.xmin versao_registro,",
        "       P.nome \"Pecuarista\", P.codigo_entidade \"Código Pecuarista\",",
        "       PR.descricao \"Propriedade Rural\",",
        "       (SELECT CI.descricao FROM tulka_fin.cep CE JOIN tulka_fin.cidade CI ON CI.codigo = "
        "CE.codigo_cidade",
        "         WHERE CE.cep = PR.cep ORDER BY CI.id_cidade LIMIT 1) \"Cidade\",",
        "       (SELECT CI.uf FROM tulka_fin.cep CE JOIN tulka_fin.cidade CI ON CI.codigo = CE.codigo_cidade",
        "         WHERE CE.cep = PR.cep ORDER BY CI.id_cidade LIMIT 1) \"UF\",",
        "       (SELECT T.razao_social FROM tulka_ven.transportadora T",
        "         WHERE T.sequencial_transportadora = R.sequencial_transportadora) \"Razão Social\",",
        "       (SELECT TF.descricao FROM tulka_fro.tipo_frota TF",
        "         WHERE TF.codigo_tipo = R.codigo_tipo_frota) \"Descrição Frota\",",
        "       P_OC.codigo_entidade codigo_pecuarista_oc, P_OC.nome nome_pecuraista_oc,",
        "       PR_OC.id_propriedade_rural id_propriedade_rural_oc, PR_OC.descricao "
        "descricao_propriedade_oc,",
        "       (SELECT sum(I.quantidade) FROM tulka_pec.item_recebimento_gado I",
        "         WHERE I.id_recebimento_gado = R.id_recebimento_gado) \"Cabeças\",",
        "       (SELECT EQ.carimbo_recepcao FROM tulka_fro.equipamento EQ",
        "         WHERE EQ.codigo_equipamento = R.equipamento_codigo) carimbo_recepcao,",
        "       R.tempo_viagem tempo, substr(R.observacao, 1, 250) observacao_mostra,",
        "       min(R.id_recebimento_gado) OVER () id_recebimento_principal,",
        "       O.id_propriedade_rural_receb, O.id_entidade_proprietario_receb,",
        "       (SELECT P_RECEB.codigo_entidade FROM tulka_ven.entidade P_RECEB",
        "         WHERE P_RECEB.id_entidade = O.id_entidade_proprietario_receb) codigo_pecuarista_receb",
        "  FROM tulka_pec.recebimento_gado R",
        "  JOIN tulka_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = R.id_ordem_compra_gado",
        "  JOIN tulka_ven.entidade P ON P.id_entidade = R.id_entidade_proprietario",
        "  JOIN tulka_ven.entidade P_OC ON P_OC.id_entidade = O.id_entidade_proprietario",
        "  JOIN tulka_pec.propriedade_rural PR_OC ON PR_OC.id_propriedade_rural = O.id_propriedade_rural",
        "  JOIN tulka_pec.propriedade_rural PR ON PR.id_propriedade_rural = R.id_propriedade_rural",
        " WHERE R.id_ordem_compra_gado = :ID_ORDEM_COMPRA",
        "/* Clausula ORDER BY */",
        "ORDER BY \"Número Recebimento\"",
    };
}

// The closing columns and the integration mark belong to the closing routine and the
// integration: a save of a receipt never writes them back from what the window loaded.
QStringList recebimentoInsertSql()
{
    // INSERT takes its values from a SELECT rather than from VALUES because only a SELECT can
    // carry the WHERE with the lock wait. Values match columns by position, so a new column must
    // be added at the same place in both lists. The cast to numeric gives PostgreSQL a type for
    // the bare parameter inside coalesce; a null pecuarista_principal or "KM Negociado" is stored
    // as 0, while other nulls are passed on as null.
    return {
        "INSERT INTO tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente,",
        "       data_emissao, id_entidade_proprietario, id_propriedade_rural, pecuarista_principal, "
        "observacao,",
        "       id_pesagem_gado, tempo_viagem, meio_transporte, sequencial_transportadora, data_embarque,",
        "       data_chegada, motorista, codigo_motorista, km_recebimento, km_negociado, km_negociado_terra,",
        "       placa_caminhao, uf_placa, minuta, codigo_tipo_frota, equipamento_codigo, valor_frete,",
        "       cabecas_negociada, id_recebimento_gado_assinatura)",
        "SELECT :\"Número Recebimento\", :\"Número Ordem\", :\"Conferente\", :\"Data Emissão\",",
        "       :id_entidade_proprietario, :\"Código Propriedade Rural\", "
        "coalesce(:pecuarista_principal::numeric, 0),",
        "       :\"Observação\", :\"Código Pesagem Gado\", :tempo_viagem, :meio_transporte, "
        ":\"Transportadora\",",
        "       :\"Data Embarque\", :\"Chegada\", :\"Motorista\", :codigo_motorista, :\"KM Recebimento\",",
        "       coalesce(:\"KM Negociado\"::numeric, 0), :km_negociado_terra, :\"Placa\", :\"UF Placa\", "
        ":\"Minuta\",",
        "       :\"Codigo Frota\", :equipamento_codigo, :valor_frete, :cabecas_negociada,",
        "       :id_recebimento_gado_assinatura",
        " WHERE " + esperaLimitada,
    };
}

// The receipt number appears only in the WHERE clause, so a save cannot renumber a receipt, while
// the order number is among the columns set. The two defaults of 0 must stay the same as in
// recebimentoInsertSql, or a null would be stored differently on a first save and on a later one.
QStringList recebimentoModifySql()
{
    return {
        "UPDATE tulka_pec.recebimento_gado SET id_ordem_compra_gado = :\"Número Ordem\",",
        "       conferente = :\"Conferente\", data_emissao = :\"Data Emissão\",",
        "       id_entidade_proprietario = :id_entidade_proprietario,",
        "       id_propriedade_rural = :\"Código Propriedade Rural\",",
        "       pecuarista_principal = coalesce(:pecuarista_principal::numeric, 0), observacao = "
        ":\"Observação\",",
        "       id_pesagem_gado = :\"Código Pesagem Gado\", tempo_viagem = :tempo_viagem,",
        "       meio_transporte = :meio_transporte, sequencial_transportadora = :\"Transportadora\",",
        "       data_embarque = :\"Data Embarque\", data_chegada = :\"Chegada\", motorista = :\"Motorista\",",
        "       codigo_motorista = :codigo_motorista, km_recebimento = :\"KM Recebimento\",",
        "       km_negociado = coalesce(:\"KM Negociado\"::numeric, 0), km_negociado_terra = "
        ":km_negociado_terra,",
        "       placa_caminhao = :\"Placa\", uf_placa = :\"UF Placa\", minuta = :\"Minuta\",",
        "       codigo_tipo_frota = :\"Codigo Frota\", equipamento_codigo = :equipamento_codigo,",
        "       valor_frete = :valor_frete, cabecas_negociada = :cabecas_negociada,",
        "       id_recebimento_gado_assinatura = :id_recebimento_gado_assinatura",
        " WHERE id_recebimento_gado = :\"OLD_Número Recebimento\"",
        "   AND " + esperaLimitada,
    };
}

// If the receipt is already gone, the statement affects zero rows and raises no error, so the row
// count is the only sign of it.
QStringList recebimentoDeleteSql()
{
    return {
        "DELETE FROM tulka_pec.recebimento_gado",
        " WHERE id_recebimento_gado = :\"OLD_Número Recebimento\"",
        "   AND " + esperaLimitada,
    };
}

// Heads and weight are summed in separate subqueries because they come from unrelated rows;
// joining items to weighings would multiply both. An aggregate without GROUP BY yields one row
// even for no input, so HAVING count(*) > 0 removes it, and the cross join is then empty too. With
// 18 males, 12 females and a total weight of 13950, the result is 18, 12, 30, 13950 and a rounded
// average of 465. nullif turns 0 heads into a null average instead of a division error, and an
// order without weighings has null weight and average.
QStringList totalRecebimentoSql()
{
    return {
        "SELECT X.total_boi, X.total_vaca, X.total_geral, W.peso_total,",
        "       round(W.peso_total / nullif(X.total_geral, 0)) media",
        "  FROM (SELECT sum(CASE WHEN E.sexo = 'M' THEN I.quantidade END) total_boi,",
        "               sum(CASE WHEN E.sexo = 'F' THEN I.quantidade END) total_vaca,",
        "               sum(I.quantidade) total_geral",
        "          FROM tulka_pec.recebimento_gado R",
        "          JOIN tulka_pec.item_recebimento_gado I ON I.id_recebimento_gado = R.id_recebimento_gado",
        "          JOIN tulka_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado",
        "         WHERE R.id_ordem_compra_gado = :ID_ORDEM_COMPRA",
        "        HAVING count(*) > 0) X",
        " CROSS JOIN (SELECT sum(PG.peso_liquido) peso_total FROM tulka_pec.pesagem_gado PG",
        "              WHERE PG.id_ordem_compra_gado = :ID_ORDEM_COMPRA) W",
    };
}

// Property and timbrado are outer joins, so an invoice without them is still listed; producer and
// operation nature are inner joins, so an invoice must have both to appear. The CASE has no ELSE:
// a document model other than 1 or 4 gets a null description.
QStringList notaFiscalSql()
{
    return {
        "/*PRG# 3364*/",
        "SELECT N.id_nota_fiscal_produtor, N.id_ordem_compra_gado, N.id_recebimento_gado, N.id_entidade,",
        "       N.id_propriedade_rural, N.codigo_natureza_operacao \"Código Natureza Operação\",",
        "       N.numero_nota_fiscal_produtor \"Número Nota Fiscal\", N.data_emissao \"Data Emissão\",",
        "       N.data_entrada \"Data Entrada\", N.valor_icms \"Valor Icms\", N.aliquota_icms \"Alíquota "
        "ICMS\",",
        "       N.valor_total \"Valor Total\", N.serie \"Serie Nota Fiscal\", N.base_calculo_icms,",
        "       N.valor_icms_frete_rec_origem, N.modelo_documento_fiscal, N.especie, N.chave_acesso,",
        "       N.id_controle_timbrado, N.forma_pagamento,",
        "       E.codigo_entidade \"Código Pecuarista\", E.nome \"Pecuarista\",",
        "       PR.descricao \"Propriedade Rural\", NO.nome \"Descrição Natureza Operação\",",
        "       CT.numero_timbrado, CT.data_validade,",
        "       CASE N.modelo_documento_fiscal WHEN 1 THEN '1 - Nota Fiscal Avulsa'",
        "                                      WHEN 4 THEN '4 - Nota Fiscal de Produtor' END",
        "         descricao_documento_fiscal",
        "  FROM tulka_pec.nota_fiscal_produtor N",
        "  JOIN tulka_ven.entidade E ON E.id_entidade = N.id_entidade",
        "  LEFT JOIN tulka_pec.propriedade_rural PR ON PR.id_propriedade_rural = N.id_propriedade_rural",
        "  JOIN tulka_mat.natureza_operacao NO ON NO.codigo_natureza_operacao = N.codigo_natureza_operacao",
        "  LEFT JOIN tulka_fis.controle_timbrado CT ON CT.id_controle_timbrado = N.id_controle_timbrado",
        " WHERE N.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "/* Clausula ORDER BY */",
        "ORDER BY \"Número Nota Fiscal\"",
    };
}

// The join repeats an invoice once per item, which suits the head counts but not the invoice
// figures. Hence the DISTINCT count, and the value summed in its own subquery: an invoice of 50000
// with three items counts as 1 and adds 50000, not 150000. The EXISTS keeps that sum to invoices
// that have items, the same ones the join counts. Without any, the row still comes back, with a
// count of 0 and null sums.
QStringList totalNotaSql()
{
    return {
        "SELECT count(DISTINCT N.id_nota_fiscal_produtor) \"Total Nota\",",
        "       sum(CASE WHEN E.sexo = 'F' THEN I.quantidade END) \"Total Vaca\",",
        "       sum(CASE WHEN E.sexo = 'M' THEN I.quantidade END) \"Total Boi\",",
        "       (SELECT sum(N2.valor_total) FROM tulka_pec.nota_fiscal_produtor N2",
        "         WHERE N2.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "           AND EXISTS (SELECT 1 FROM tulka_pec.item_nota_fiscal_produtor I2",
        "                        WHERE I2.id_nota_fiscal_produtor = N2.id_nota_fiscal_produtor))",
        "         \"Valor Total Geral\"",
        "  FROM tulka_pec.nota_fiscal_produtor N",
        "  JOIN tulka_pec.item_nota_fiscal_produtor I ON I.id_nota_fiscal_produtor = "
        "N.id_nota_fiscal_produtor",
        "  JOIN tulka_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado",
        " WHERE N.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
    };
}

// A null cancelado counts as not cancelled; without the coalesce, null <> 1 would be null and drop
// the settlement. encerrado has no such default, so a null there leaves the settlement out.
QStringList consultaAcertoSql()
{
    return {
        "SELECT A.id_acerto FROM tulka_pec.acerto A",
        " WHERE A.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "   AND A.encerrado = 1 AND coalesce(A.cancelado, 0) <> 1",
    };
}

// A company without an entry gives an empty result rather than defaults, so the reader must allow
// for no row.
QStringList parametroSql()
{
    return {
        "SELECT balanca, pesagem_recebimento, itens_compra_automatico, itens_recebido_automatico,",
        "       pesagem_item_recebimento, tipo_lote_abate, informar_veiculo_ponto1",
        "  FROM tulka_pec.parametros WHERE codigo_empresa = :CODIGO_EMPRESA",
    };
}

QStringList notaEntradaParametroSql()
{
    return {"SELECT mascara_numero_documento FROM tulka_mat.nota_entrada_parametros",
            " WHERE codigo_empresa = :CODIGO_EMPRESA"};
}

// Reads no table, so it waits on no row lock and depends on no data: it fails only if the
// connection or its current transaction is unusable.
QStringList transacaoSql()
{
    return {"SELECT 1 AS transacao"};
}

// An :Id_Pesagem_Gado of 0 switches the second filter off and lists the order's weighings; 812
// would return that one alone, and only if it belongs to the order. A null makes the condition
// null and selects nothing, so "all" must be passed as 0. The two time columns are text in HH:MI
// form, derived from the dates next to them, and are not written back.
QStringList pesagemSql()
{
    return {
        "SELECT PG.id_pesagem_gado, PG.id_ordem_compra_gado, PG.placa_caminhao \"Placa\", PG.uf_placa \"UF "
        "Placa\",",
        "       PG.km_rodado \"Km Rodado\", PG.data_embarque \"Data Embarque\", PG.data_chegada \"Data "
        "Chegada\",",
        "       PG.motorista \"Motorista\", PG.quantidade_bovino \"Quantidade Bovino\",",
        "       PG.peso_bruto \"Peso Bruto\", PG.data_peso_bruto \"Data Peso Bruto\",",
        "       to_char(PG.data_peso_bruto, 'HH24:MI') \"Horário Peso Bruto\",",
        "       PG.tara \"Tara\", PG.data_tara \"Data Tara\", to_char(PG.data_tara, 'HH24:MI') \"Horário "
        "Tara\",",
        "       PG.peso_liquido \"Peso Líquido\", PG.data \"Data\", PG.observacao \"Observação\",",
        "       substr(PG.observacao, 1, 250) observacao_mostra, PG.balanceiro \"Balanceiro\",",
        "       PG.id_propriedade_rural, PG.xmin versao_registro",
        "  FROM tulka_pec.pesagem_gado PG",
        " WHERE PG.id_ordem_compra_gado = :Id_Ordem_Compra_Gado",
        "   AND (:Id_Pesagem_Gado = 0 OR PG.id_pesagem_gado = :Id_Pesagem_Gado)",
        " ORDER BY PG.id_pesagem_gado",
    };
}

// The caller supplies the weighing's id; the statement does not return one. Net weight is stored
// as given and is not computed from gross and tare here, so the three must agree before the save.
// No lock wait is set, unlike in the receipt statements.
QStringList pesagemInsertSql()
{
    return {
        "INSERT INTO tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, "
        "peso_liquido,",
        "       tara, balanceiro, quantidade_bovino, data_peso_bruto, data_tara, placa_caminhao, uf_placa,",
        "       km_rodado, motorista, data_embarque, data_chegada, observacao)",
        "VALUES (:id_pesagem_gado, :id_ordem_compra_gado, :\"Peso Bruto\", :\"Peso Líquido\", :\"Tara\",",
        "       :\"Balanceiro\", :\"Quantidade Bovino\", :\"Data Peso Bruto\", :\"Data Tara\", :\"Placa\",",
        "       :\"UF Placa\", :\"Km Rodado\", :\"Motorista\", :\"Data Embarque\", :\"Data Chegada\", "
        ":\"Observação\")",
    };
}

// The order id is not among the columns set, so a weighing stays with the order it was inserted
// for. id_propriedade_rural is read by pesagemSql but written neither here nor on insert.
QStringList pesagemModifySql()
{
    return {
        "UPDATE tulka_pec.pesagem_gado SET peso_bruto = :\"Peso Bruto\", peso_liquido = :\"Peso Líquido\",",
        "       tara = :\"Tara\", balanceiro = :\"Balanceiro\", quantidade_bovino = :\"Quantidade Bovino\",",
        "       data_peso_bruto = :\"Data Peso Bruto\", data_tara = :\"Data Tara\", placa_caminhao = "
        ":\"Placa\",",
        "       uf_placa = :\"UF Placa\", km_rodado = :\"Km Rodado\", motorista = :\"Motorista\",",
        "       data_embarque = :\"Data Embarque\", data_chegada = :\"Data Chegada\", observacao = "
        ":\"Observação\"",
        " WHERE id_pesagem_gado = :OLD_id_pesagem_gado",
    };
}

QStringList pesagemDeleteSql()
{
    return {"DELETE FROM tulka_pec.pesagem_gado WHERE id_pesagem_gado = :OLD_id_pesagem_gado"};
}

// The answer lies in whether a row comes back: one closed lot is enough, even if other lots of the
// order are still open, and no row means none is closed.
QStringList escalaAbateFechadaSql()
{
    return {
        "SELECT 1 AS existe FROM tulka_pec.lote_abate",
        " WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO AND data_fechamento IS NOT NULL LIMIT 1",
    };
}

// An invoice may be referenced by several entry notes; the earliest entry date wins, and the lower
// sequential number decides a tie, so repeated calls name the same note.
QStringList notaEntradaReferenciaSql()
{
    return {
        "SELECT NE.nota_entrada, NE.serie, NE.codigo_empresa, NE.data_entrada",
        "  FROM tulka_mat.nota_entrada_documentos D",
        "  JOIN tulka_mat.nota_entrada NE ON NE.sequencial_nota_entrada = D.sequencial_nota_entrada",
        " WHERE D.id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR",
        " ORDER BY NE.data_entrada, NE.sequencial_nota_entrada LIMIT 1",
    };
}

// There is no filter on the integration id: the order's receipts all come back, with null where
// the column is empty. The reader must test the value, not just whether rows exist.
QStringList recebimentoIntegracaoSql()
{
    return {
        "SELECT id_recebimento_gado_integra FROM tulka_pec.recebimento_gado",
        " WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        " ORDER BY id_recebimento_gado",
    };
}

// The row lock lasts until the transaction ends, so it protects the check and the closing call
// only if they run in this same transaction. A second workstation waits here. An unknown order
// returns no row and locks nothing.
QStringList bloqueiaOrdemSql()
{
    return {
        "SELECT O.id_ordem_compra_gado FROM tulka_pec.ordem_compra_gado O",
        " WHERE O.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "   FOR UPDATE",
    };
}

// Yields one row even for an order without receipts; both columns are then null, so fechado has
// three outcomes: true, false and null for nothing to close. The ORDER BY with LIMIT 1 and the
// min() pick the same receipt, the one with the lowest id.
QStringList situacaoFechamentoSql()
{
    return {
        "SELECT (SELECT R.data_fechamento IS NOT NULL FROM tulka_pec.recebimento_gado R",
        "         WHERE R.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "         ORDER BY R.id_recebimento_gado LIMIT 1) AS fechado,",
        "       (SELECT min(R.id_recebimento_gado) FROM tulka_pec.recebimento_gado R",
        "         WHERE R.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO) AS id_recebimento_principal",
    };
}

// The routine is a stored procedure, hence CALL and not SELECT. :OPERACAO should be chosen from
// what situacaoFechamentoSql reported under the lock, not from what a window loaded earlier, which
// another workstation may have changed since.
QStringList fecharReabrirSql()
{
    return {"CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(:ID_ORDEM_COMPRA_GADO, :OPERACAO)"};
}

} // namespace tulka::detalhe
