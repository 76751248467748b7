/*
 * Tells the webhook about an order's animal receipt, with one document per producer invoice.
 * Post_RecebimentoAnimais creates the connection and lets envia read the invoices, attach their
 * items and send them one after another; afterwards it has the log outcomes written. Database
 * errors and standard exceptions met while sending become the returned text, so the caller judges
 * the outcome by comparing that text with "OK".
 */
#include "TRecebimentoAnimais.h"

#include "DatasetJson.h"
#include "DbError.h"
#include "IntegrationSession.h"
#include "Query.h"
#include "TConexao.h"

#include <nlohmann/json.hpp>

namespace tulka {

namespace {

const QString kApi = QStringLiteral("QuendralWebhooks");
const QString kRecurso = QStringLiteral("RecebimentoAnimais");

// The producer invoices of the order: the document's header members, in order.
const QStringList kNotas = {
    QStringLiteral("SELECT oc.codigo_empresa,"),
    QStringLiteral(
        "       CASE WHEN n.codigo_natureza_operacao IN (1901, 2901) THEN 'B' ELSE 'N' END AS tipo,"),
    QStringLiteral("       n.id_ordem_compra_gado AS id_ordem_compra,"),
    QStringLiteral(
        "       CASE n.modelo_documento_fiscal WHEN 1 THEN '1B' WHEN 4 THEN '04' WHEN 5 THEN '55'"),
    QStringLiteral("            WHEN 6 THEN '01' WHEN 7 THEN 'GTA' END AS modelo_documento,"),
    QStringLiteral("       n.especie, n.numero_nota_fiscal_produtor AS documento, n.serie, n.chave_acesso,"),
    QStringLiteral("       p.cpf_cnpj AS cnpj, pr.cnpj_propriedade AS cnpj_propriedade_rural,"),
    QStringLiteral("       n.data_emissao, n.data_entrada, n.valor_total, n.id_nota_fiscal_produtor"),
    QStringLiteral("  FROM tulka_pec.ordem_compra_gado oc"),
    QStringLiteral(
        "  JOIN tulka_pec.nota_fiscal_produtor n ON n.id_ordem_compra_gado = oc.id_ordem_compra_gado"),
    QStringLiteral("  JOIN tulka_ven.entidade p ON p.id_entidade = n.id_entidade"),
    QStringLiteral(
        "  LEFT JOIN tulka_pec.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural"),
    QStringLiteral(" WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado"),
    QStringLiteral(" ORDER BY n.id_nota_fiscal_produtor"),
};

// The column aliases become the JSON member names. nullif turns a zero quantity into NULL, so the
// unit value is NULL instead of a division error; a value of 1000 for 3 animals gives 333.33.
const QStringList kItens = {
    QStringLiteral("SELECT e.codigo_material_recebimento AS codigo_produto, i.quantidade,"),
    QStringLiteral(
        "       round(i.valor / nullif(i.quantidade, 0), 2) AS valor_unitario, i.valor AS valor_total"),
    QStringLiteral("  FROM tulka_pec.item_nota_fiscal_produtor i"),
    QStringLiteral("  JOIN tulka_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado"),
    QStringLiteral(" WHERE i.id_nota_fiscal_produtor = :id_nota_fiscal_produtor"),
    QStringLiteral(" ORDER BY i.id_item_nota_fiscal_produtor"),
};

} // namespace

TRecebimentoAnimais::TRecebimentoAnimais(Database& main) : m_main(main) {}
TRecebimentoAnimais::~TRecebimentoAnimais() = default;

QString TRecebimentoAnimais::Post_RecebimentoAnimais(const QString& idOrdem, const QString& operacao,
                                                     const QString& jsonRetorno)
{
    // One connection serves all the order's invoices, so its cached API data and resource id are
    // reused from one document to the next.
    TConexao conexao(m_main);
    QString resultado = envia(conexao, idOrdem, operacao, jsonRetorno);
    // The documents' outcomes are written now, unless they belong to a closing, which
    // settles its log rows together at its end.
    try {
        IntegrationSession::of(m_main).log().gravaSeForaDeLote();
    } catch (const DbError& e) {
        // A failure to write the log replaces a plain "OK" only; an earlier failure text or a
        // returned answer is kept.
        if (resultado == QLatin1String("OK"))
            resultado = e.message();
    }
    return resultado;
}

QString TRecebimentoAnimais::envia(TConexao& conexao, const QString& idOrdem, const QString& operacao,
                                   const QString& jsonRetorno)
{
    try {
        // A resource that is not enabled counts as success: there is nobody to notify.
        if (!conexao.RecursoHabilitado(kApi, kRecurso))
            return QStringLiteral("OK");
        bool ok = false;
        const double id = idOrdem.trimmed().toDouble(&ok);
        Query notas(nullptr, m_main.databaseName());
        notas.setSql(kNotas);
        // An id that is not a number is bound as NULL, which equals no row, so the call ends with
        // the message below instead of a conversion error.
        notas.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(ok ? QVariant(id) : QVariant());
        notas.open();
        if (notas.isEmpty())
            return QStringLiteral("Não foi encontrado nenhuma nota fiscal para o recebimento ") + idOrdem;

        const QString servico = conexao.RetornaNomeServico(kApi, kRecurso);
        Query itens(nullptr, m_main.databaseName());
        itens.setSql(kItens);
        QString primeiraFalha, resultado;
        for (notas.first(); !notas.eof(); notas.next()) {
            // The same query object is used for each invoice: closed, bound to the new id, then
            // opened again.
            itens.close();
            itens.paramByName(QStringLiteral("id_nota_fiscal_produtor"))
                .setValue(notas.fieldValue(QStringLiteral("id_nota_fiscal_produtor")));
            itens.open();

            Json dados = *rowToObject(notas);
            // The id was selected to find the items and identify the document; it travels as
            // id_integracao, not among the data.
            dados.erase("id_nota_fiscal_produtor");
            // When rowsToArray yields nothing, the document has no "itens" member at all.
            if (auto arr = rowsToArray(itens))
                dados["itens"] = std::move(*arr);
            Json doc = Json::object();
            doc["documento"] = "RecebimentoAnimais";
            doc["operacao"] = webhook::RetornaOperacao(operacao).toStdString();
            // The integer cast matters for the JSON text: as a double, 12345 would be written
            // "12345.0".
            doc["id_integracao"] = static_cast<std::int64_t>(
                notas.fieldByName(QStringLiteral("id_nota_fiscal_produtor"))->asFloat());
            doc["dados"] = std::move(dados);

            int status = 0;
            // The letter "I" makes each notification a POST, deletions included. The real
            // operation is in the document's "operacao" and, through the later argument, in the
            // log word. A refusal comes back as text and the loop goes on, but an exception ends
            // it and the remaining invoices are not sent.
            resultado = conexao.RequestJson(kApi, QStringLiteral("I"), servico, idOrdem, doc, status,
                                            operacao, jsonRetorno);
            // An invoice the endpoint refused is not hidden by a later one it accepted.
            if (jsonRetorno == QLatin1String("N") && resultado != QLatin1String("OK") &&
                primeiraFalha.isEmpty())
                primeiraFalha = resultado;
        }
        // In "N" mode, answers of "OK", "X" and "OK" return "X". In other modes primeiraFalha
        // stays empty and the last invoice's answer is returned.
        return primeiraFalha.isEmpty() ? resultado : primeiraFalha;
    } catch (const DbError& e) {
        // ChamadaIncerta also lands here, so the caller receives its message as ordinary failure
        // text.
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace tulka
