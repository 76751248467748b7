/*
 * Builds the SQL that lists, stores and removes the weighings of a receipt item, and the queries
 * that tell whether a weighing or its item is already in use. The select returns the columns that
 * the insert and update take back as parameters of the same names. The remaining queries only
 * read.
 */
#include "PesagemItemStatements.h"

namespace tulka::pesagemitem {

QStringList pesagemSql()
{
    // A dead animal weighing of 300 shows 300 in peso and 0 in peso_vivo, so peso_vivo can be
    // summed for live weight alone. The newest weighing comes first, by descending id.
    return {
        "SELECT CASE WHEN P.tipo_pesagem = 'V' THEN P.peso ELSE 0 END peso_vivo,",
        "       P.id_lote_abate_pesagem, P.id_lote_abate_curral, P.id_item_recebimento_gado, "
        "P.numero_curral,",
        "       P.quantidade, P.peso, P.tara, P.manual, P.tipo_pesagem, P.data_criacao, P.usuario_criacao,",
        "       P.xmin versao_registro",
        "  FROM tulka_pec.lote_abate_pesagem P",
        " WHERE P.id_item_recebimento_gado = :id_item_recebimento_gado",
        " ORDER BY P.id_lote_abate_pesagem DESC",
    };
}

// The pen lot is left to the server, which allocates the weighing when it is stored.
QStringList pesagemInsertSql()
{
    return {
        "INSERT INTO tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado,",
        "       numero_curral, quantidade, peso, tara, manual, tipo_pesagem, data_criacao, usuario_criacao)",
        "VALUES (:id_lote_abate_pesagem, :id_item_recebimento_gado, :numero_curral, :quantidade, :peso,",
        "        :tara, :manual, :tipo_pesagem, :data_criacao, :usuario_criacao)",
    };
}

QStringList pesagemModifySql()
{
    // The creation date and user, the item and the pen lot are left out of the SET list, so a
    // correction keeps them.
    return {
        "UPDATE tulka_pec.lote_abate_pesagem SET numero_curral = :numero_curral, quantidade = :quantidade,",
        "       peso = :peso, tara = :tara, manual = :manual, tipo_pesagem = :tipo_pesagem",
        " WHERE id_lote_abate_pesagem = :OLD_id_lote_abate_pesagem",
    };
}

QStringList pesagemDeleteSql()
{
    return {"DELETE FROM tulka_pec.lote_abate_pesagem",
            " WHERE id_lote_abate_pesagem = :OLD_id_lote_abate_pesagem"};
}

QStringList ultimaPesagemSql()
{
    // One row comes back even without weighings, with NULL in ultima, so the value must be tested,
    // not the row count.
    return {"SELECT max(id_lote_abate_pesagem) ultima FROM tulka_pec.lote_abate_pesagem",
            " WHERE id_item_recebimento_gado = :id_item_recebimento"};
}

QStringList montagemEscalaSql()
{
    // A row comes back only when the weighing has a pen row and that pen has a slaughter lot.
    return {
        "SELECT C.id_lote_abate FROM tulka_pec.lote_abate_curral C",
        "  JOIN tulka_pec.lote_abate_pesagem P ON P.id_lote_abate_curral = C.id_lote_abate_curral",
        " WHERE P.id_lote_abate_pesagem = :id_lote_abate_pesagem AND C.id_lote_abate IS NOT NULL",
    };
}

QStringList lotesLiberadosSql()
{
    // The path runs from the item to its receipt, to the order and to all lots of that order, so
    // one released lot is enough even if it came from another item. Both release date and user
    // must be filled.
    return {
        "SELECT 1 FROM tulka_pec.lote_abate L",
        "  JOIN tulka_pec.recebimento_gado R ON R.id_ordem_compra_gado = L.id_ordem_compra_gado",
        "  JOIN tulka_pec.item_recebimento_gado I ON I.id_recebimento_gado = R.id_recebimento_gado",
        " WHERE I.id_item_recebimento_gado = :id_item_recebimento_gado",
        "   AND L.data_liberacao_fat IS NOT NULL AND L.usuario_liberacao_fat IS NOT NULL",
        " LIMIT 1",
    };
}

QStringList dependentesItemSql()
{
    // Separate subqueries keep the counts independent: 3 pens and 4 weighings give 3 and 4, where
    // joining both tables on the item would yield 12 rows.
    return {
        "SELECT (SELECT count(*) FROM tulka_pec.lote_abate_curral C",
        "         WHERE C.id_item_recebimento_gado = :id_item_recebimento_gado) currais,",
        "       (SELECT count(*) FROM tulka_pec.lote_abate_pesagem P",
        "         WHERE P.id_item_recebimento_gado = :id_item_recebimento_gado) pesagens,",
        "       (SELECT count(*) FROM tulka_pec.lote_matanca M",
        "         WHERE M.id_item_recebimento_gado = :id_item_recebimento_gado) matancas",
    };
}

} // namespace tulka::pesagemitem
