/*
 * Builds the SQL for the pens of a receipt item and for the lots, order data and lookups around
 * them. The pen select, insert, update and delete belong together: the quoted column aliases of
 * the select return as parameter names in the writes, so renaming one means renaming it in all.
 * Values come in as named parameters, and an OLD_ prefix marks the key that finds the row to
 * change.
 */
#include "ItemCurralStatements.h"

namespace tulka::itemcurral {

QStringList curralSql()
{
    // The LEFT JOIN keeps pens that have no slaughter lot yet; their lot columns come back NULL
    // and their carcass count is 0. In PostgreSQL xmin is the transaction that wrote the row
    // version, so it differs after another transaction updates the row.
    return {
        "/*PRG# 3413*/",
        "SELECT C.numero_curral \"Número Curral\", C.quantidade \"Quantidade\", C.quantidade_morto,",
        "       C.quantidade_rejeitado, C.quantidade_emergencia, C.observacao \"Observação\", C.rastreado,",
        "       C.situacao, C.id_lote_abate, C.id_lote_abate_curral, C.id_item_recebimento_gado,",
        "       (SELECT count(*) FROM tulka_pec.carcaca_pesagem CP WHERE CP.id_lote_abate = C.id_lote_abate)",
        "           carcaca_pesagem,",
        "       L.data, L.numero_lote, L.sequencia, C.xmin versao_registro",
        "  FROM tulka_pec.lote_abate_curral C",
        "  LEFT JOIN tulka_pec.lote_abate L ON L.id_lote_abate = C.id_lote_abate",
        " WHERE C.id_item_recebimento_gado = :ID_ITEM_RECEBIMENTO_GADO",
        " ORDER BY C.id_lote_abate_curral",
    };
}

// Counts left empty in the row editor are stored as 0: the columns hold head counts.
QStringList curralInsertSql()
{
    // An empty situation is stored as 'C', while the pen number, note and traceability flag go in
    // as bound, NULL included.
    return {
        "/*PRG# 3413*/",
        "INSERT INTO tulka_pec.lote_abate_curral (numero_curral, quantidade, observacao, id_lote_abate,",
        "       id_lote_abate_curral, id_item_recebimento_gado, situacao, quantidade_morto, "
        "quantidade_rejeitado,",
        "       rastreado, quantidade_emergencia)",
        "VALUES (:\"Número Curral\", COALESCE(:\"Quantidade\", 0), :\"Observação\", :id_lote_abate,",
        "        :id_lote_abate_curral, :id_item_recebimento_gado, COALESCE(:situacao, 'C'),",
        "        COALESCE(:quantidade_morto, 0), COALESCE(:quantidade_rejeitado, 0), :rastreado,",
        "        COALESCE(:quantidade_emergencia, 0))",
    };
}

QStringList curralModifySql()
{
    // The slaughter lot is not among the columns set, so editing a pen never moves it to another
    // lot. Empty counts become 0 as on insert.
    return {
        "/*PRG# 3413*/",
        "UPDATE tulka_pec.lote_abate_curral SET numero_curral = :\"Número Curral\",",
        "       quantidade = COALESCE(:\"Quantidade\", 0), observacao = :\"Observação\",",
        "       id_item_recebimento_gado = :id_item_recebimento_gado, situacao = COALESCE(:situacao, 'C'),",
        "       quantidade_morto = COALESCE(:quantidade_morto, 0),",
        "       quantidade_rejeitado = COALESCE(:quantidade_rejeitado, 0), rastreado = :rastreado,",
        "       quantidade_emergencia = COALESCE(:quantidade_emergencia, 0)",
        " WHERE id_lote_abate_curral = :OLD_id_lote_abate_curral",
    };
}

QStringList curralDeleteSql()
{
    return {"/*PRG# 3413*/", "DELETE FROM tulka_pec.lote_abate_curral",
            " WHERE id_lote_abate_curral = :OLD_id_lote_abate_curral"};
}

QStringList situacaoLoteSql()
{
    return {"UPDATE tulka_pec.lote_abate SET situacao_lote = :SITUACAO WHERE id_lote_abate = :ID_LOTE_ABATE"};
}

QStringList somaCurraisSql()
{
    // An aggregate without GROUP BY returns one row even for an item without pens, with NULL in
    // each sum; cabecasDistribuidas turns that into 0.
    return {
        "SELECT sum(quantidade) vivos, sum(quantidade_morto) mortos, sum(quantidade_rejeitado) rejeitados,",
        "       sum(quantidade_emergencia) emergencia",
        "  FROM tulka_pec.lote_abate_curral WHERE id_item_recebimento_gado = :ID_ITEM_RECEBIMENTO_GADO",
    };
}

QStringList numeroLoteSql()
{
    // Lots of one order are ranked by id, so the lowest id supplies the number; an order without
    // lots gives no row.
    return {"SELECT numero_lote FROM tulka_pec.lote_abate WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
            " ORDER BY id_lote_abate LIMIT 1"};
}

QStringList atualizaNumeroLoteSql()
{
    return {"UPDATE tulka_pec.lote_abate SET numero_lote = :NUMERO_LOTE",
            " WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"};
}

QStringList carcacaOrdemSql()
{
    // The answer is whether a row comes back, not its value; LIMIT 1 lets the search stop at the
    // first weighed carcass.
    return {"SELECT 1 AS existe FROM tulka_pec.carcaca_pesagem CP",
            "  JOIN tulka_pec.lote_abate L ON L.id_lote_abate = CP.id_lote_abate",
            " WHERE L.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO LIMIT 1"};
}

QStringList rastreadoOrdemSql()
{
    return {"SELECT rastreado FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = "
            ":ID_ORDEM_COMPRA_GADO"};
}

QStringList especieSql()
{
    return {"SELECT descricao, ativo FROM tulka_pec.especie_gado WHERE id_especie_gado = :ID_ESPECIE_GADO"};
}

QStringList localRecebimentoSql()
{
    // The order leads to its company, and the company to its parameters row.
    return {"SELECT P.local_recebimento_animais FROM tulka_pec.parametros P",
            "  JOIN tulka_pec.ordem_compra_gado OC ON OC.codigo_empresa = P.codigo_empresa",
            " WHERE OC.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO"};
}

QString pesquisaEspecieAtivaSql()
{
    // The column order matters to the caller: pesquisaEspecie relies on the code being second,
    // whereas the breed lookup below puts it first.
    return QStringLiteral(
        "SELECT descricao \"Espécie\", id_especie_gado \"Código\" FROM tulka_pec.especie_gado "
        "WHERE ativo = 1");
}

QString pesquisaRacaSql()
{
    return QStringLiteral("SELECT codigo_raca \"Código\", descricao \"Descrição\" FROM tulka_pec.raca");
}

} // namespace tulka::itemcurral
