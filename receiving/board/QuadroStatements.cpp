/*
 * Builds the SQL behind the receiving board: the production lines to choose from, one line's
 * purchase orders for a slaughter day, the quantities to receive and received, and a company's
 * balanca value. Each function returns its statement as a list of text lines with named parameters
 * still to be bound. The order list and both totals share one fragment for the day, so they must
 * be bound to the same line and date to agree with each other.
 */
#include "QuadroStatements.h"

namespace tulka::quadro {

// Lists active lines with tipo_processo 'M' whose company passes permissao_empresa. Since
// campo_ordem is 1 for the company get_empresa returns and 2 for the others, that company's lines
// come first, each group sorted by description. Company code 7 is shown as '07 - ' and its name.
QStringList empresaSql()
{
    return {
        "SELECT L.id_linha_producao, L.codigo_empresa, L.descricao,",
        "       CASE WHEN L.codigo_empresa = pkg_tulka.get_empresa() THEN 1 ELSE 2 END campo_ordem,",
        "       lpad(E.codigo_empresa::text, 2, '0') || ' - ' || E.razao_social razao_social,",
        "       L.pesagem_item_recebimento, L.utiliza_integ_api_quendral, L.modo_operacao_integracao",
        "  FROM tulka_pcp.linha_producao L",
        "  JOIN tulka_fis.empresa E ON E.codigo_empresa = L.codigo_empresa",
        " WHERE L.ativa = 1",
        "   AND L.tipo_processo = 'M'",
        "   AND tulka.permissao_empresa(E.codigo_empresa) = 1",
        " ORDER BY campo_ordem, L.descricao",
    };
}

// The slaughter day is a whole day: bounded by the day's start and the next one so
// the (line, slaughter date) index serves it.
static const char* const ordensDoDia = "   AND C.data_abate >= :DATA_ABATE::timestamp"
                                       " AND C.data_abate < :DATA_ABATE::timestamp + interval '1 day'";

// The inner select works out the columns; the outer one lets a condition or sort placed at the
// closing markers use output names such as "Situação", which a WHERE beside the inner tables could
// not. The window totals belong to the inner layer: with 12 orders on the day and an outer
// condition that leaves 3, "Total Ordem Compra" still says 12.
QStringList ordensSql()
{
    // Ordered and received quantities are separate subqueries because joining both sets of items
    // would multiply rows: 2 ordered and 3 received items would make 6 rows of one order and
    // inflate every sum. Each is null, not 0, when there are no items. An order without an
    // adviser, property or city stays, through the left joins, but one whose company lacks either
    // parameter row drops out at the cross join. With aprovacao_ordem_compra at 1 the list shows
    // AP and RE, at 0 it shows FE and RE, and with another value nothing.
    return {
        "/*PRG# 3363*/",
        "SELECT * FROM (",
        "SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", C.id_ordem_compra_gado,",
        "       C.data_compra \"Data\",",
        "       A.nome \"Assessor Pecuário\",",
        "       CASE WHEN RP.exibicao_assessor_recebimento = 'R' THEN A.nome ELSE A.fantasia END "
        "\"Assessor\",",
        "       P.codigo_entidade \"Codigo Pecuarista\", P.nome \"Pecuarista\", P.id_entidade, "
        "P.codigo_entidade,",
        "       C.usuario \"Comprador\",",
        "       PR.id_propriedade_rural, PR.descricao \"Propriedade Rural\",",
        "       D.terra \"Distância Terra\", D.asfalto \"Distância Asfalto\", D.terra + D.asfalto "
        "\"Distância Total\",",
        "       C.valor_total \"Valor Total\",",
        "       C.situacao \"Situação\",",
        "       substr(pkg_ordem_compra_gado.descricao_situacao(C.situacao), 1, 20) \"Descrição Situação\",",
        "       CI.descricao \"Cidade\", CI.uf \"UF\",",
        "       C.usuario_fechamento \"Usuário Fechamento\", C.data_fechamento \"Data Fechamento\",",
        "       C.data_aprovacao \"Data Aprovação\", C.data_abate \"Data Abate\",",
        "       C.usuario_aprovacao \"Usuário Aprovação\",",
        "       C.id_entidade_proprietario, C.pesar_balanca, C.sequencial_transportadora \"Transportadora\",",
        "       count(*) OVER () \"Total Ordem Compra\",",
        "       sum(C.valor_total) OVER () \"Valor Total Geral\",",
        "       (SELECT sum(IO.quantidade) FROM tulka_pec.item_ordem_compra_gado IO",
        "         WHERE IO.id_ordem_compra_gado = C.id_ordem_compra_gado) \"Quantidade a Receber\",",
        "       (SELECT sum(IR.quantidade) FROM tulka_pec.recebimento_gado RG",
        "          JOIN tulka_pec.item_recebimento_gado IR ON IR.id_recebimento_gado = "
        "RG.id_recebimento_gado",
        "         WHERE RG.id_ordem_compra_gado = C.id_ordem_compra_gado) \"Quantidade Recebida\",",
        "       substr(LT.lotes, 1, 20) \"Sequencia\",",
        "       substr(C.observacao_recebimento, 1, 250) \"Observação\",",
        "       C.id_propriedade_rural_receb, PRR.descricao descricao_propriedade_receb,",
        "       PRC.codigo_entidade codigo_entidade_receb, PRC.nome nome_pecuarista_receb",
        "  FROM tulka_pec.ordem_compra_gado C",
        "  LEFT JOIN tulka_ven.entidade A ON A.id_entidade = C.id_entidade_acessor",
        "  LEFT JOIN tulka_ven.entidade P ON P.id_entidade = C.id_entidade_proprietario",
        "  LEFT JOIN tulka_pec.propriedade_rural PR ON PR.id_propriedade_rural = C.id_propriedade_rural",
        "  LEFT JOIN tulka_fin.cep CE ON CE.cep = PR.cep",
        "  LEFT JOIN tulka_fin.cidade CI ON CI.codigo = CE.codigo_cidade",
        "  LEFT JOIN tulka_pec.propriedade_rural PRR ON PRR.id_propriedade_rural = "
        "C.id_propriedade_rural_receb",
        "  LEFT JOIN tulka_ven.entidade PRC ON PRC.id_entidade = C.id_entidade_proprietario_receb",
        // The company's parameters (one row per company) looked up per order: joined as plain
        // tables the planner may scan the orders once per company the user may see and keep
        // only the matching ones, which doubles the work for a user of two companies.
        "  CROSS JOIN LATERAL (SELECT R.aprovacao_ordem_compra, PA.exibicao_assessor_recebimento",
        "                        FROM tulka_pec.parametros R",
        "                        JOIN tulka_pec.parametro_ordem_compra_gado PA ON PA.codigo_empresa = "
        "R.codigo_empresa",
        "                       WHERE R.codigo_empresa = C.codigo_empresa OFFSET 0) RP",
        // The slaughter sequences of the order's lots, as pkg_ordem_compra_gado.lotes gives
        // them, read in this statement: the lots' company rule is then worked out once for the
        // whole list, where the routine, called per order, would work it out again each time.
        "  LEFT JOIN LATERAL (SELECT string_agg(S.sequencia::text, ', ' ORDER BY S.sequencia) lotes",
        "                       FROM (SELECT DISTINCT L.sequencia FROM tulka_pec.lote_abate L",
        "                              WHERE L.id_ordem_compra_gado = C.id_ordem_compra_gado",
        "                                AND L.sequencia IS NOT NULL) S) LT ON true",
        // Each distance once per order: without the OFFSET the planner folds the subquery
        // into the select list and calls the routines again for the total.
        "  CROSS JOIN LATERAL (SELECT",
        "       pkg_propriedade_rural_distanc.distancia_propriedade_rural(C.id_propriedade_rural, "
        "C.codigo_empresa, 'T') terra,",
        "       pkg_propriedade_rural_distanc.distancia_propriedade_rural(C.id_propriedade_rural, "
        "C.codigo_empresa, 'A') asfalto",
        "       OFFSET 0) D",
        " WHERE C.id_linha_producao = :ID_LINHA_PRODUCAO",
        ordensDoDia,
        "   AND ((RP.aprovacao_ordem_compra = 1 AND C.situacao IN ('AP', 'RE'))",
        "     OR (RP.aprovacao_ordem_compra = 0 AND C.situacao IN ('FE', 'RE')))",
        ") X",
        "/* Clausula WHERE */",
        "/* Clausula ORDER BY */",
    };
}

// Gives exactly one row, being an aggregate without GROUP BY; on a day without orders its three
// sums are null, not 0. It does not test situacao, so it also counts orders that the list leaves
// out.
QStringList totalAReceberSql()
{
    // The species is left joined and the general sum has no condition, so 10 females, 5 males and
    // 3 animals without a species give 10, 5 and 18.
    return {
        "SELECT sum(CASE WHEN E.sexo = 'F' THEN I.quantidade END) \"Total Vaca a Receber\",",
        "       sum(CASE WHEN E.sexo = 'M' THEN I.quantidade END) \"Total Boi a Receber\",",
        "       sum(I.quantidade) \"Total Geral a Receber\"",
        "  FROM tulka_pec.ordem_compra_gado C",
        "  JOIN tulka_pec.item_ordem_compra_gado I ON I.id_ordem_compra_gado = C.id_ordem_compra_gado",
        "  LEFT JOIN tulka_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado",
        " WHERE C.id_linha_producao = :ID_LINHA_PRODUCAO",
        ordensDoDia,
    };
}

// Goes from order to receipt to received item, so an order received in several parts adds up all
// of them and one not yet received adds nothing. It too gives one row, with null sums when nothing
// was received.
QStringList totalRecebidasSql()
{
    // Here the general sum takes only items whose species row exists: 10 females, 5 males and 3
    // animals without a species give 10, 5 and 15.
    return {
        "SELECT sum(CASE WHEN E.sexo = 'F' THEN I.quantidade END) \"Total Vaca Recebido\",",
        "       sum(CASE WHEN E.sexo = 'M' THEN I.quantidade END) \"Total Boi Recebido\",",
        "       sum(CASE WHEN E.id_especie_gado IS NOT NULL THEN I.quantidade END) \"Total Geral Recebido\"",
        "  FROM tulka_pec.ordem_compra_gado C",
        "  JOIN tulka_pec.recebimento_gado RG ON RG.id_ordem_compra_gado = C.id_ordem_compra_gado",
        "  JOIN tulka_pec.item_recebimento_gado I ON I.id_recebimento_gado = RG.id_recebimento_gado",
        "  LEFT JOIN tulka_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado",
        " WHERE C.id_linha_producao = :ID_LINHA_PRODUCAO",
        ordensDoDia,
    };
}

// Takes :codigo_empresa instead of the line and date the board's other filters use, and gives no
// row for a company without a parameters record.
QStringList balancaPecSql()
{
    return {"/*PRG# 3284*/",
            "SELECT balanca FROM tulka_pec.parametros WHERE codigo_empresa = :codigo_empresa"};
}

} // namespace tulka::quadro
