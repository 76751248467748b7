/*
 * Holds the SQL text that the receipt editor and its save rules run, in PostgreSQL syntax.
 * Statements returned as QStringList carry named parameters for their values, while the pesquisa
 * functions return plain text for the search dialog. Their column names are a contract: the quoted
 * aliases and lower-case names are the field names callers read, so renaming one here breaks them.
 * Lookups that may match several rows end in an ORDER BY with LIMIT 1, so the same data gives the
 * same row each time.
 */
#include "RecebimentoStatements.h"

namespace tulka::recebimento {

// The joins are LEFT joins, so an order without a producer, property, fixed supplier or production
// line still gives its row, with Nulls there. The distance is the sum of two function calls and
// comes out Null when either part is Null. :CODIGO_EMPRESA appears twice and takes the same value
// in both places.
QStringList ordemSql()
{
    return {
        "SELECT C.id_ordem_compra_gado, C.data_abate, C.id_entidade_proprietario, P.codigo_entidade,",
        "       P.nome, C.id_propriedade_rural, PR.descricao, C.id_propriedade_rural_receb,",
        "       PRR.descricao descricao_propriedade_receb, C.id_entidade_proprietario_receb,",
        "       PRC.codigo_entidade codigo_entidade_receb, PRC.nome nome_pecuarista_receb,",
        "       C.sequencial_transportadora, C.pesar_balanca, C.peso_morto, L.pesagem_item_recebimento,",
        "       pkg_propriedade_rural_distanc.distancia_propriedade_rural(C.id_propriedade_rural, "
        ":CODIGO_EMPRESA, "
        "'T') +",
        "       pkg_propriedade_rural_distanc.distancia_propriedade_rural(C.id_propriedade_rural, "
        ":CODIGO_EMPRESA, "
        "'A') distancia_total",
        "  FROM tulka_pec.ordem_compra_gado C",
        "  LEFT JOIN tulka_ven.entidade P ON P.id_entidade = C.id_entidade_proprietario",
        "  LEFT JOIN tulka_pec.propriedade_rural PR ON PR.id_propriedade_rural = C.id_propriedade_rural",
        "  LEFT JOIN tulka_pec.propriedade_rural PRR ON PRR.id_propriedade_rural = "
        "C.id_propriedade_rural_receb",
        "  LEFT JOIN tulka_ven.entidade PRC ON PRC.id_entidade = C.id_entidade_proprietario_receb",
        "  LEFT JOIN tulka_pcp.linha_producao L ON L.id_linha_producao = C.id_linha_producao",
        " WHERE C.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
    };
}

// The accented aliases are the names under which the grid shows the fields and the insert and
// update statements bind them. The species and receipt joins are inner, so an item shows only with
// both, while the breed may be missing. xmin is PostgreSQL's system column holding the transaction
// that wrote the row version; it changes with each update of the row.
QStringList itemSql()
{
    return {
        "SELECT I.id_especie_gado \"Código Espécie\", E.descricao \"Espécie\", I.quantidade \"Quantidade\",",
        "       I.id_recebimento_gado, I.id_item_recebimento_gado, I.id_raca, RA.codigo_raca,",
        "       RA.descricao descricao_raca, R.id_ordem_compra_gado, I.xmin versao_registro",
        "  FROM tulka_pec.item_recebimento_gado I",
        "  JOIN tulka_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado",
        "  JOIN tulka_pec.recebimento_gado R ON R.id_recebimento_gado = I.id_recebimento_gado",
        "  LEFT JOIN tulka_pec.raca RA ON RA.id_raca = I.id_raca",
        " WHERE I.id_recebimento_gado = :ID_RECEBIMENTO_GADO",
        "/* Clausula ORDER BY */",
        "ORDER BY I.id_item_recebimento_gado",
    };
}

// The item's own key is bound like the other values, not generated by this statement, so it must
// be in the row before the insert runs.
QStringList itemInsertSql()
{
    return {
        "INSERT INTO tulka_pec.item_recebimento_gado (id_especie_gado, quantidade, id_recebimento_gado,",
        "       id_item_recebimento_gado, id_raca)",
        "VALUES (:\"Código Espécie\", :\"Quantidade\", :id_recebimento_gado, :id_item_recebimento_gado, "
        ":id_raca)",
    };
}

// The row is found by the key as it was loaded (OLD_). The receipt id is not among the columns
// set, so an update cannot move an item to another receipt.
QStringList itemModifySql()
{
    return {
        "UPDATE tulka_pec.item_recebimento_gado SET id_especie_gado = :\"Código Espécie\",",
        "       quantidade = :\"Quantidade\", id_raca = :id_raca",
        " WHERE id_item_recebimento_gado = :OLD_id_item_recebimento_gado",
    };
}

QStringList itemDeleteSql()
{
    return {"DELETE FROM tulka_pec.item_recebimento_gado",
            " WHERE id_item_recebimento_gado = :OLD_id_item_recebimento_gado"};
}

// The employee's rights are the session's login's: the application role the settings may
// set for the session (current_user) is no employee.
QStringList funcionarioSql()
{
    // If several employees share the username, the lowest codigo_funcionario decides; with none,
    // there is no row at all rather than a row of zeros.
    return {"SELECT permite_recepcionar_especie, permite_pesomanual_recebimento FROM tulka_rh.funcionario",
            " WHERE username = session_user ORDER BY codigo_funcionario LIMIT 1"};
}

// EXISTS instead of a join keeps one row per entity even when it has several relationships of type
// 5. The ativa flag is returned, not filtered on, so a caller can tell an inactive producer from
// an unknown code.
QStringList pecuaristaSql()
{
    return {
        "SELECT E.id_entidade, E.nome, E.ativa FROM tulka_ven.entidade E",
        " WHERE E.codigo_entidade = :CODIGO_ENTIDADE",
        "   AND EXISTS (SELECT 1 FROM tulka_ven.relacionamento_entidade RE",
        "                 JOIN tulka_ven.tipo_entidade T ON T.id_tipo_entidade = RE.id_tipo_entidade",
        "                WHERE RE.id_entidade = E.id_entidade AND T.codigo_tipo_entidade = 5)",
    };
}

QStringList propriedadeDoPecuaristaSql()
{
    return {
        "SELECT 1 AS existe FROM tulka_pec.propriedade_rural PR",
        "  JOIN tulka_ven.entidade E ON E.id_entidade = PR.id_entidade",
        " WHERE PR.id_propriedade_rural = :ID_PROPRIEDADE_RURAL AND E.codigo_entidade = :CODIGO_ENTIDADE",
    };
}

// The joins are inner: a property whose postal code is blank or unregistered gives no row. Where
// several city rows share the code, the one with the lowest id_cidade is taken.
QStringList cidadePropriedadeSql()
{
    return {
        "SELECT CI.descricao cidade, CI.uf FROM tulka_pec.propriedade_rural PR",
        "  JOIN tulka_fin.cep CE ON CE.cep = PR.cep",
        "  JOIN tulka_fin.cidade CI ON CI.codigo = CE.codigo_cidade",
        " WHERE PR.id_propriedade_rural = :ID_PROPRIEDADE_RURAL",
        " ORDER BY CI.id_cidade LIMIT 1",
    };
}

// Plates are compared without the blank or hyphen that masks and registers write differently.
QStringList veiculoSql()
{
    // Case is ignored too: "abc-1d23" and "ABC 1D23" both compare as "ABC1D23". A Null state
    // equals an empty one, so a plate given without a state finds only vehicles registered without
    // one. The fleet type is a LEFT join and its columns may be Null.
    return {
        "SELECT EQ.codigo_equipamento, EQ.carimbo_recepcao, EQ.ativo_inativo, TF.codigo_tipo,",
        "       TF.descricao descricao_tipo, TF.visibilidade_compras",
        "  FROM tulka_fro.equipamento EQ",
        "  LEFT JOIN tulka_fro.tipo_frota TF ON TF.codigo_tipo = EQ.codigo_tipo",
        " WHERE upper(translate(EQ.numero_placa, ' -', '')) = upper(translate(:PLACA, ' -', ''))",
        "   AND upper(coalesce(EQ.uf_placa, '')) = upper(coalesce(:UF, ''))",
        " ORDER BY EQ.ativo_inativo, EQ.codigo_equipamento LIMIT 1",
    };
}

// The two decimals of h are taken as minutes, not as a fraction of an hour: h = 5.30 gives trunc
// 5, padded to "05", and 0.30 * 100 = 30, hence "05:30". The arrival is the first argument and the
// boarding the second. A Null h makes the whole text Null.
QStringList tempoViagemSql()
{
    return {
        "SELECT lpad(trunc(h)::text, 2, '0') || ':' || lpad((round(h - trunc(h), 2) * 100)::int::text, 2, "
        "'0')"
        " AS tempo_viagem",
        "  FROM (SELECT tulka.horas(tulka.diferenca_data_hora(:CHEGADA::text, :EMBARQUE::text)) AS h) X",
    };
}

// The last condition lets the first supplier written stay: an order that already has one is
// matched by no row and remains unchanged. Null and 0 both count as none, as in
// Ordem::temFornecedorFixo.
QStringList fixaFornecedorOrdemSql()
{
    return {
        "UPDATE tulka_pec.ordem_compra_gado SET id_propriedade_rural_receb = :ID_PROPRIEDADE_RURAL,",
        "       id_entidade_proprietario_receb = :ID_ENTIDADE",
        " WHERE id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "   AND coalesce(id_propriedade_rural_receb, 0) = 0",
    };
}

// With peso_morto = 1 it is enough that the species exists; with 0 it must be among the order's
// items. A Null peso_morto satisfies neither branch, so no row comes back.
QStringList especieNegociadaSql()
{
    return {
        "SELECT 1 AS existe FROM tulka_pec.ordem_compra_gado C",
        " WHERE C.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO",
        "   AND ((C.peso_morto = 1 AND EXISTS (SELECT 1 FROM tulka_pec.especie_gado E",
        "                                      WHERE E.id_especie_gado = :ID_ESPECIE_GADO))",
        "     OR (C.peso_morto = 0 AND EXISTS (SELECT 1 FROM tulka_pec.item_ordem_compra_gado IO",
        "                                      WHERE IO.id_ordem_compra_gado = C.id_ordem_compra_gado",
        "                                        AND IO.id_especie_gado = :ID_ESPECIE_GADO)))",
    };
}

QStringList itensAutomaticosSql()
{
    return {"CALL pkg_item_recebimento_gado.inserir_itens_automatico(",
            "     p_id_ordem_compra_gado => :P_ID_ORDEM_COMPRA_GADO, p_id_recebimento_gado => "
            ":P_ID_RECEBIMENTO_GADO)"};
}

// Limited to the same entity type, 5, that pecuaristaSql demands, so the list and the check of a
// typed code follow one rule. DISTINCT folds rows that would look the same in the list.
QString pesquisaPecuaristaSql()
{
    return QStringLiteral(
        "SELECT DISTINCT codigo_entidade \"Entidade\", nome \"Nome\", cpf_cnpj \"CPF/CNPJ\" "
        "FROM tulka_ven.v_entidade WHERE codigo_tipo_entidade = 5");
}

// The producer's id is a number the program formats; it never comes from typed text.
QString pesquisaPropriedadeSql(double idEntidade)
{
    // Format 'f' with 0 decimals writes all the digits: the default format would turn 12345678
    // into 1.23457e+07. concat_ws skips Nulls, so an address without a number has no trailing
    // comma.
    return QStringLiteral(
               "SELECT id_propriedade_rural \"Propriedade Rural\", inscricao_produtor \"Inscrição "
               "Produtor\", "
               "cep \"Cep\", cnpj_propriedade \"CNPJ\", concat_ws(', ', endereco, numero) \"Endereço\", "
               "telefone \"Telefone\" FROM tulka_pec.propriedade_rural WHERE id_entidade = %1")
        .arg(QString::number(idEntidade, 'f', 0));
}

// Offers only the weighings of this order; the id is formatted as in pesquisaPropriedadeSql.
QString pesquisaPesagemSql(double idOrdem)
{
    return QStringLiteral(
               "SELECT id_pesagem_gado \"Código\", placa_caminhao \"Placa\", data \"Data\", "
               "motorista \"Motorista\" FROM tulka_pec.pesagem_gado WHERE id_ordem_compra_gado = %1")
        .arg(QString::number(idOrdem, 'f', 0));
}

// Employees without an entity record are left out, whatever their situation.
QString pesquisaMotoristaSql()
{
    return QStringLiteral("SELECT codigo_funcionario \"Código\", nome \"Nome\" FROM tulka_rh.funcionario "
                          "WHERE situacao = 'A' AND id_entidade IS NOT NULL ORDER BY nome");
}

QString pesquisaTransportadoraSql()
{
    return QStringLiteral("SELECT sequencial_transportadora \"Código\", razao_social \"Transportadora\" "
                          "FROM tulka_ven.transportadora");
}

// Filters on the flag that veiculoSql only returns: a plate can therefore bring a fleet type that
// this list does not offer.
QString pesquisaTipoFrotaSql()
{
    return QStringLiteral("SELECT codigo_tipo \"Código\", descricao \"Descrição\" FROM tulka_fro.tipo_frota "
                          "WHERE visibilidade_compras = 1");
}

QString pesquisaEspecieSql()
{
    return QStringLiteral(
        "SELECT id_especie_gado \"Código\", descricao \"Descrição\" FROM tulka_pec.especie_gado");
}

// Only the newest entry counts, and of two with the same date the one with the higher id. A
// property without history gives no row; what tipo means for the receipt is left to the caller.
QStringList verificaSituacaoSql()
{
    return {
        "SELECT H.tipo, H.motivo FROM tulka_pec.historico_bloqueio_propriedade H",
        " WHERE H.id_propriedade_rural = :ID_PROPRIEDADE_RURAL",
        " ORDER BY H.data DESC, H.id_historico_bloqueio_propriedade DESC LIMIT 1",
    };
}

} // namespace tulka::recebimento
