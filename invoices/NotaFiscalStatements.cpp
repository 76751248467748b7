/*
 * Builds the PostgreSQL text for reading and writing producer invoices, their items and their
 * sanitary certificates, plus three lookups for tax, stamp and issuer numbers. The functions
 * return lists of lines and touch no database. The quoted aliases of the SELECTs come back as
 * quoted parameters in the INSERTs and UPDATEs: the column read as "Valor Total" is written
 * through :"Valor Total", so a renaming must cover both sides and the form's bindings. Parameters
 * starting with OLD_ pick the row to change or delete by its key.
 */
#include "NotaFiscalStatements.h"

namespace tulka::nfp {

// The joins are LEFT joins so that an invoice without a stamp, property or operation nature still
// comes back, with nulls in the joined columns. descricao_documento_fiscal is null for models
// other than 1 and 4. versao_registro carries xmin, the id of the PostgreSQL transaction that
// wrote the current row version, so an update of the row changes it.
QStringList sqlNotaFiscal()
{
    return {
        QStringLiteral("SELECT n.id_nota_fiscal_produtor,"),
        QStringLiteral("       n.codigo_natureza_operacao AS \"Código Natureza Operação\","),
        QStringLiteral("       nat.nome AS \"Descrição Natureza Operação\","),
        QStringLiteral("       n.id_ordem_compra_gado, n.id_propriedade_rural,"),
        QStringLiteral("       pr.descricao AS \"Propriedade Rural\","),
        QStringLiteral(
            "       n.id_entidade, e.codigo_entidade AS \"Código Pecuarista\", e.nome AS \"Pecuarista\","),
        QStringLiteral("       n.numero_nota_fiscal_produtor AS \"Número Nota Fiscal\","),
        QStringLiteral("       n.data_emissao AS \"Data Emissão\", n.data_entrada AS \"Data Entrada\","),
        QStringLiteral("       n.valor_icms AS \"Valor Icms\", n.aliquota_icms AS \"Alíquota ICMS\","),
        QStringLiteral("       n.base_calculo_icms, n.valor_total AS \"Valor Total\","),
        QStringLiteral("       n.serie AS \"Serie Nota Fiscal\", n.modelo_documento_fiscal, n.especie,"),
        QStringLiteral("       n.chave_acesso, n.valor_icms_frete_rec_origem, n.id_controle_timbrado,"),
        QStringLiteral(
            "       ct.numero_timbrado, ct.data_validade, n.forma_pagamento, n.id_recebimento_gado,"),
        QStringLiteral("       CASE n.modelo_documento_fiscal WHEN 1 THEN '1 - Nota Fiscal Avulsa'"),
        QStringLiteral(
            "            WHEN 4 THEN '4 - Nota Fiscal de Produtor' END AS descricao_documento_fiscal,"),
        QStringLiteral("       n.xmin AS versao_registro"),
        QStringLiteral("  FROM tulka_pec.nota_fiscal_produtor n"),
        QStringLiteral("  LEFT JOIN tulka_mat.natureza_operacao nat"),
        QStringLiteral("         ON nat.codigo_natureza_operacao = n.codigo_natureza_operacao"),
        QStringLiteral(
            "  LEFT JOIN tulka_pec.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural"),
        QStringLiteral("  LEFT JOIN tulka_ven.entidade e ON e.id_entidade = n.id_entidade"),
        QStringLiteral(
            "  LEFT JOIN tulka_fis.controle_timbrado ct ON ct.id_controle_timbrado = n.id_controle_timbrado"),
        QStringLiteral(" WHERE n.id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR"),
    };
}

// The stored entity is the producer whose code the invoice holds.
static const char* const entidadeDoCodigo =
    "(SELECT p.id_entidade FROM tulka_ven.v_entidade p"
    "  WHERE p.codigo_entidade = :\"Código Pecuarista\" AND p.codigo_tipo_entidade = 5 LIMIT 1)";

// id_entidade is not taken from a parameter: the subselect finds it from the producer code and
// yields NULL when no entity of type 5 has that code. NULLIF turns a receipt id of 0 and an empty
// key into NULL. The stamp number and its validity are joined columns and are left out; the stamp
// is kept through id_controle_timbrado alone.
QStringList sqlInsereNotaFiscal()
{
    // entidadeDoCodigo is a plain char string with an accented parameter name, so it goes through
    // fromUtf8; read as Latin-1 the name would no longer match.
    return {
        QStringLiteral("INSERT INTO tulka_pec.nota_fiscal_produtor"),
        QStringLiteral("  (id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado, id_entidade,"),
        QStringLiteral(
            "   id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, serie,"),
        QStringLiteral(
            "   data_emissao, data_entrada, valor_total, base_calculo_icms, aliquota_icms, valor_icms,"),
        QStringLiteral("   valor_icms_frete_rec_origem, modelo_documento_fiscal, especie, chave_acesso,"),
        QStringLiteral("   id_controle_timbrado, forma_pagamento)"),
        QStringLiteral(
            "VALUES (:ID_NOTA_FISCAL_PRODUTOR, :ID_ORDEM_COMPRA_GADO, NULLIF(:ID_RECEBIMENTO_GADO, 0),"),
        QLatin1String("   ") + QString::fromUtf8(entidadeDoCodigo) + QLatin1String(","),
        QStringLiteral("   :ID_PROPRIEDADE_RURAL, :\"Código Natureza Operação\", :\"Número Nota Fiscal\","),
        QStringLiteral("   :\"Serie Nota Fiscal\", :\"Data Emissão\", :\"Data Entrada\", :\"Valor Total\","),
        QStringLiteral(
            "   :BASE_CALCULO_ICMS, :\"Alíquota ICMS\", :\"Valor Icms\", :VALOR_ICMS_FRETE_REC_ORIGEM,"),
        QStringLiteral(
            "   :MODELO_DOCUMENTO_FISCAL, :ESPECIE, NULLIF(:CHAVE_ACESSO, ''), :ID_CONTROLE_TIMBRADO,"),
        QStringLiteral("   :FORMA_PAGAMENTO)"),
    };
}

// Repeats the conversions of the insert, so the producer is looked up again from the code, and a
// receipt id of 0 or an empty key clears the stored value. The invoice id is not in the SET list:
// it picks the row and stays as it was given on insertion.
QStringList sqlAlteraNotaFiscal()
{
    return {
        QStringLiteral("UPDATE tulka_pec.nota_fiscal_produtor SET"),
        QStringLiteral("   id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO,"),
        QStringLiteral("   id_recebimento_gado = NULLIF(:ID_RECEBIMENTO_GADO, 0),"),
        QLatin1String("   id_entidade = ") + QString::fromUtf8(entidadeDoCodigo) + QLatin1String(","),
        QStringLiteral("   id_propriedade_rural = :ID_PROPRIEDADE_RURAL,"),
        QStringLiteral("   codigo_natureza_operacao = :\"Código Natureza Operação\","),
        QStringLiteral(
            "   numero_nota_fiscal_produtor = :\"Número Nota Fiscal\", serie = :\"Serie Nota Fiscal\","),
        QStringLiteral("   data_emissao = :\"Data Emissão\", data_entrada = :\"Data Entrada\","),
        QStringLiteral("   valor_total = :\"Valor Total\", base_calculo_icms = :BASE_CALCULO_ICMS,"),
        QStringLiteral("   aliquota_icms = :\"Alíquota ICMS\", valor_icms = :\"Valor Icms\","),
        QStringLiteral("   valor_icms_frete_rec_origem = :VALOR_ICMS_FRETE_REC_ORIGEM,"),
        QStringLiteral("   modelo_documento_fiscal = :MODELO_DOCUMENTO_FISCAL, especie = :ESPECIE,"),
        QStringLiteral(
            "   chave_acesso = NULLIF(:CHAVE_ACESSO, ''), id_controle_timbrado = :ID_CONTROLE_TIMBRADO,"),
        QStringLiteral("   forma_pagamento = :FORMA_PAGAMENTO"),
        QStringLiteral(" WHERE id_nota_fiscal_produtor = :OLD_ID_NOTA_FISCAL_PRODUTOR"),
    };
}

// PostgreSQL runs a DELETE inside WITH to its end even though the main statement does not refer to
// atestados. Both deletions succeed or fail together. Item rows are not part of this statement.
QStringList sqlExcluiNotaFiscal()
{
    // The invoice's certificates go with it, in the same statement.
    return {
        QStringLiteral("WITH atestados AS (DELETE FROM tulka_pec.atestado_sanitario"),
        QStringLiteral("                    WHERE id_nota_fiscal_produtor = :OLD_ID_NOTA_FISCAL_PRODUTOR)"),
        QStringLiteral("DELETE FROM tulka_pec.nota_fiscal_produtor"),
        QStringLiteral(" WHERE id_nota_fiscal_produtor = :OLD_ID_NOTA_FISCAL_PRODUTOR"),
    };
}

// The unit price is worked out here and has no column of its own: 100.00 for a quantity of 3 gives
// 33.33. A null or zero quantity gives 0 instead of a division error. The item's insert and update
// carry quantity and total, so the total is the figure kept.
QStringList sqlItemNotaFiscal()
{
    return {
        QStringLiteral("SELECT i.id_item_nota_fiscal_produtor, i.id_nota_fiscal_produtor,"),
        QStringLiteral("       i.id_especie_gado AS \"Código\", eg.descricao AS \"Espécie\","),
        QStringLiteral("       i.quantidade AS \"Quantidade\","),
        QStringLiteral("       CASE WHEN coalesce(i.quantidade, 0) = 0 THEN 0"),
        QStringLiteral("            ELSE round(i.valor / i.quantidade, 2) END AS \"Unitário\","),
        QStringLiteral(
            "       i.valor AS \"Valor Total\", i.observacao, i.base_calculo_icms, i.aliquota_icms,"),
        QStringLiteral("       i.valor_icms, i.xmin AS versao_registro"),
        QStringLiteral("  FROM tulka_pec.item_nota_fiscal_produtor i"),
        QStringLiteral("  LEFT JOIN tulka_pec.especie_gado eg ON eg.id_especie_gado = i.id_especie_gado"),
        QStringLiteral(" WHERE i.id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral(" ORDER BY i.id_item_nota_fiscal_produtor"),
    };
}

// Both ids come in as parameters: the form draws the item's from a sequence and copies the
// invoice's from the open header, so an item can be prepared before its invoice is stored.
QStringList sqlInsereItem()
{
    return {
        QStringLiteral("INSERT INTO tulka_pec.item_nota_fiscal_produtor"),
        QStringLiteral(
            "  (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor,"),
        QStringLiteral("   observacao, base_calculo_icms, aliquota_icms, valor_icms)"),
        QStringLiteral(
            "VALUES (:ID_ITEM_NOTA_FISCAL_PRODUTOR, :ID_NOTA_FISCAL_PRODUTOR, :\"Código\", :\"Quantidade\","),
        QStringLiteral("   :\"Valor Total\", :OBSERVACAO, :BASE_CALCULO_ICMS, :ALIQUOTA_ICMS, :VALOR_ICMS)"),
    };
}

// id_nota_fiscal_produtor is not in the SET list, so an update cannot move an item to another
// invoice.
QStringList sqlAlteraItem()
{
    return {
        QStringLiteral("UPDATE tulka_pec.item_nota_fiscal_produtor SET"),
        QStringLiteral(
            "   id_especie_gado = :\"Código\", quantidade = :\"Quantidade\", valor = :\"Valor Total\","),
        QStringLiteral("   observacao = :OBSERVACAO, base_calculo_icms = :BASE_CALCULO_ICMS,"),
        QStringLiteral("   aliquota_icms = :ALIQUOTA_ICMS, valor_icms = :VALOR_ICMS"),
        QStringLiteral(" WHERE id_item_nota_fiscal_produtor = :OLD_ID_ITEM_NOTA_FISCAL_PRODUTOR"),
    };
}

QStringList sqlExcluiItem()
{
    return {QStringLiteral("DELETE FROM tulka_pec.item_nota_fiscal_produtor"),
            QStringLiteral(" WHERE id_item_nota_fiscal_produtor = :OLD_ID_ITEM_NOTA_FISCAL_PRODUTOR")};
}

// With a null invoice id the comparison is not true for any row, and the list comes back empty.
QStringList sqlAtestados()
{
    return {
        QStringLiteral("SELECT a.id_atestado_sanitario, a.id_nota_fiscal_produtor, a.numero_atestado,"),
        QStringLiteral("       a.xmin AS versao_registro"),
        QStringLiteral("  FROM tulka_pec.atestado_sanitario a"),
        QStringLiteral(" WHERE a.id_nota_fiscal_produtor = :ID_NOTA_FISCAL_PRODUTOR"),
        QStringLiteral(" ORDER BY a.id_atestado_sanitario"),
    };
}

QStringList sqlInsereAtestado()
{
    return {QStringLiteral("INSERT INTO tulka_pec.atestado_sanitario"),
            QStringLiteral("  (id_atestado_sanitario, id_nota_fiscal_produtor, numero_atestado)"),
            QStringLiteral("VALUES (:ID_ATESTADO_SANITARIO, :ID_NOTA_FISCAL_PRODUTOR, :NUMERO_ATESTADO)")};
}

// The number is the one column that can change; the certificate keeps its id and its invoice.
QStringList sqlAlteraAtestado()
{
    return {QStringLiteral("UPDATE tulka_pec.atestado_sanitario SET numero_atestado = :NUMERO_ATESTADO"),
            QStringLiteral(" WHERE id_atestado_sanitario = :OLD_ID_ATESTADO_SANITARIO")};
}

QStringList sqlExcluiAtestado()
{
    return {QStringLiteral("DELETE FROM tulka_pec.atestado_sanitario"),
            QStringLiteral(" WHERE id_atestado_sanitario = :OLD_ID_ATESTADO_SANITARIO")};
}

// The path from the property to its region runs through inner joins, so one missing link, such as
// a postal code absent from cep, gives no row at all. The tax situation is a LEFT join:
// codigo_tipo_tributacao can be null while codigo_situacao_tributaria is filled. Both region codes
// are trimmed so that padding blanks do not prevent a match.
QStringList sqlTributacao()
{
    return {
        QStringLiteral("SELECT st.codigo_tipo_tributacao, ig.codigo_situacao_tributaria"),
        QStringLiteral("  FROM tulka_pec.propriedade_rural pr"),
        QStringLiteral("  JOIN tulka_fin.cep c ON c.cep = pr.cep"),
        QStringLiteral("  JOIN tulka_fin.cidade ci ON ci.id_cidade = c.codigo_cidade"),
        QStringLiteral("  JOIN tulka_mat.estado es ON es.uf = ci.uf"),
        QStringLiteral("  JOIN tulka_pec.parametros pa ON pa.codigo_empresa = :CODIGO_EMPRESA"),
        QStringLiteral(
            "  JOIN tulka_ven.item_grupo_icms ig ON ig.sequencial_grupo_icms = pa.sequencial_grupo_icms"),
        QStringLiteral("                                  AND trim(ig.destino) = trim(es.codigo_regiao_uf)"),
        QStringLiteral("  LEFT JOIN tulka_fis.situacao_tributaria st"),
        QStringLiteral("         ON st.codigo_situacao_tributaria = ig.codigo_situacao_tributaria"),
        QStringLiteral(" WHERE pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL"),
        QStringLiteral("   AND ig.codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO"),
        QStringLiteral(" LIMIT 1"),
    };
}

// PostgreSQL puts nulls first in a descending sort, so without NULLS LAST a stamp with no validity
// date would win over a dated one. The supplier join ties the number to one entity: the same
// number registered for another supplier is not found.
QStringList sqlTimbrado()
{
    return {
        QStringLiteral(
            "SELECT ct.id_controle_timbrado, ct.data_validade FROM tulka_fis.controle_timbrado ct"),
        QStringLiteral("  JOIN tulka_mat.fornecedor fo ON fo.codigo_fornecedor = ct.codigo_fornecedor"),
        QStringLiteral(" WHERE ct.numero_timbrado = :NUMERO AND fo.id_entidade = :ID_ENTIDADE"),
        QStringLiteral(" ORDER BY ct.data_validade DESC NULLS LAST LIMIT 1"),
    };
}

// numero_pecuarista is the CNPJ when utiliza_cnpj_sefaz is 1, otherwise cpf_cnpj, and falls back
// on the entity's number when that gives null. The LATERAL subquery takes the pecuarista row with
// the lowest id, so several of them still yield one, and ON true keeps the property when there is
// none. A missing property CNPJ comes out as '0', which numeroPadronizado pads to fourteen zeros
// and conferirChaveNFe then ignores.
QStringList sqlNumerosEmitente()
{
    return {
        QStringLiteral(
            "SELECT coalesce(CASE WHEN pe.utiliza_cnpj_sefaz = 1 THEN pe.cnpj ELSE pe.cpf_cnpj END,"),
        QStringLiteral("                e.cpf_cnpj) AS numero_pecuarista,"),
        QStringLiteral("       coalesce(pr.cnpj_propriedade, '0') AS cnpj_propriedade,"),
        QStringLiteral(
            "       CASE WHEN pe.possui_cnpj = 1 THEN pe.cnpj ELSE pe.cpf_cnpj END AS documento_pecuarista,"),
        QStringLiteral("       tulka.so_numero(e.cpf_cnpj) AS documento_entidade,"),
        QStringLiteral("       coalesce(es.codigo_orgao_sefaz,"),
        QStringLiteral("                (SELECT u.codigo_orgao_sefaz FROM tulka_mat.estado u WHERE u.uf = "
                       ":UF_PROPRIEDADE))"),
        QStringLiteral("         AS codigo_orgao_sefaz"),
        QStringLiteral("  FROM tulka_pec.propriedade_rural pr"),
        QStringLiteral("  JOIN tulka_ven.entidade e ON e.id_entidade = pr.id_entidade"),
        QStringLiteral(
            "  LEFT JOIN LATERAL (SELECT * FROM tulka_pec.pecuarista p WHERE p.id_entidade = e.id_entidade"),
        QStringLiteral("                      ORDER BY p.id_pecuarista LIMIT 1) pe ON true"),
        QStringLiteral("  LEFT JOIN tulka_fin.cep c ON c.cep = pr.cep"),
        QStringLiteral("  LEFT JOIN tulka_fin.cidade ci ON ci.id_cidade = c.codigo_cidade"),
        QStringLiteral("  LEFT JOIN tulka_mat.estado es ON es.uf = ci.uf"),
        QStringLiteral(" WHERE pr.id_propriedade_rural = :ID_PROPRIEDADE_RURAL"),
    };
}

} // namespace tulka::nfp
