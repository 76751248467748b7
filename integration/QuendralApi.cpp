/*
 * Sends cattle receipts, slaughter schedules and carcass weighings to an outside HTTP API as JSON
 * and keeps the attempts in the integration log. The integrar methods check the production line's
 * settings through prepara, then a send or delete method gives executa the resource, the log key
 * and a function that builds the body. executa logs the request, makes the call, judges the answer
 * and logs the outcome; resolverIntegracao replays a logged row through the same methods. Mode,
 * contingency and resource are fields set by one step and read by a later one, so the order of the
 * steps matters.
 */
#include "QuendralApi.h"

#include "Database.h"
#include "DatasetJson.h"
#include "DbError.h"
#include "HttpClient.h"
#include "IntegrationSession.h"
#include "Query.h"
#include "ReceivingNotifications.h"
#include "U_TULKA.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QUrl>
#include <libpq-fe.h>

namespace tulka {

namespace {

const QString kApi = QStringLiteral("QUENDRALAPI");


// These six texts are stored in the log as the row's identifier, and resolve compares them to pick
// the method to replay. If one is reworded, rows already logged under the old text no longer match
// anything.
const QString kEnviarRecebimento = QStringLiteral("enviarRecebimento (Ordem Compra Gado)");
const QString kExcluirRecebimento = QStringLiteral("excluirRecebimento (Ordem Compra Gado)");
const QString kEnviarEscala = QStringLiteral("enviarEscalaAbate (Data Abate)");
const QString kExcluirEscala = QStringLiteral("excluirEscalaAbate (Data Abate)");
const QString kEnviarPesagens = QStringLiteral("enviarPesagensAbate (id_lote_abate)");
const QString kExcluirPesagens = QStringLiteral("excluirPesagensAbate (id_lote_abate)");

// Runs a statement with one parameter and gives its rows in the API's form.
Json linhas(Database& db, const QString& sql, const QString& param, const QVariant& value)
{
    Query q(nullptr, db.databaseName());
    q.setSql(sql);
    q.paramByName(param).setValue(value);
    q.open();
    return rowsToApiArray(q);
}

QDateTime inicioDoDia(const QDate& d)
{
    // Midnight at the start of the day, the lower bound of the day queries.
    return QDateTime(d, QTime(0, 0));
}

// The range is half open: a lot stamped 14:30 on the day is in, one stamped midnight of the next
// day is out. The text ends inside the WHERE, so what follows it must start with AND, and the
// aliases l and oc are used by the queries built around it.
const QString kLotesDoDia = QStringLiteral("FROM tulka_pec.lote_abate l JOIN tulka_pec.ordem_compra_gado oc "
                                           "ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado"
                                           " WHERE l.data >= CAST(:DATA_ABATE AS timestamp) AND l.data < "
                                           "CAST(:DATA_ABATE AS timestamp) + interval '1 day'");

} // namespace

// Turns the raw answer into a verdict. It counts as read only when it is a JSON object with a
// non-null "result", and then the number 1 or true means success. {"result":1,"status":"ok"} gives
// success with the message "ok"; {"result":"1"} is a failure, because text is not accepted. A
// success is named "Resolvido" during a replay and "Executada" otherwise.
TResultado AvaliaRetorno(const QString& jsonEnvio, const QString& jsonRetorno, bool resolve,
                         tModoOperacao modo)
{
    TResultado r;
    r.jsonEnvio = jsonEnvio;
    r.jsonRetorno = jsonRetorno;
    bool lido = false;
    if (!jsonRetorno.trimmed().isEmpty()) {
        // With exceptions turned off, text that is not JSON gives a discarded value, for which
        // is_object() is false. It then falls through to the unread case below instead of
        // throwing.
        const Json j = Json::parse(jsonRetorno.toStdString(), nullptr, false);
        if (j.is_object() && j.contains("result") && !j["result"].is_null()) {
            const Json& res = j["result"];
            r.result = (res.is_number() && res.get<double>() == 1.0) || (res.is_boolean() && res.get<bool>());
            if (j.contains("status") && !j["status"].is_null()) {
                const Json& st = j["status"];
                // A text status is taken without its JSON quotes; a status of another type is
                // shown as compact JSON.
                r.mensagemRetorno = st.is_string() ? QString::fromStdString(st.get<std::string>())
                                                   : QString::fromUtf8(compactText(st));
            }
            lido = true;
        }
    }
    // What could not be read becomes the message as it stands. This is how the error texts of
    // ExecutaRequisicao reach the user and the log.
    if (!lido) {
        r.result = false;
        r.mensagemRetorno = jsonRetorno;
    }
    r.situacaoIntegracao = r.result ? (resolve ? QStringLiteral("Resolvido") : QStringLiteral("Executada"))
                                    : QStringLiteral("Falha na Execução");
    // Must come last. Offline no request is made, so the empty answer has just been judged a
    // failure, and this overrides that verdict.
    if (modo == tModoOperacao::toffline) {
        r.result = true;
        r.situacaoIntegracao = QStringLiteral("Offline");
    }
    return r;
}

// Loads the address and user registered for the API. Without a row it returns early rather than
// throw, so the object can be created in a database where the API is not registered.
tQuendralApi::tQuendralApi(Database& dataBase) : FDataBase(dataBase), m_session(IntegrationSession::of(dataBase))
{
    // CarregaDadosApi
    Query q(nullptr, FDataBase.databaseName());
    q.setSql(QStringLiteral(
        "SELECT id_integracao_api, url, usuario FROM tulka_mat.integracao_api WHERE nome = :NOME"));
    q.paramByName(QStringLiteral("NOME")).setValue(kApi);
    q.open();
    if (q.isEmpty())
        return;
    FIdApi = q.fieldByName(QStringLiteral("id_integracao_api"))->asFloat();
    FUrl = q.fieldByName(QStringLiteral("url"))->asString().trimmed();
    FUsuario = q.fieldByName(QStringLiteral("usuario"))->asString().trimmed();
    // The request goes straight to the registered address; a port given in it must be a number.
    const qsizetype hostStart = FUrl.indexOf(QLatin1String("://"));
    // From host:8080/api, with or without a scheme in front, this keeps host:8080. The text after
    // the last colon, 8080, must then parse as an integer. An authority ending in ] is a bracketed
    // IPv6 address without a port, whose colons are not port separators.
    const QString authority = FUrl.mid(hostStart < 0 ? 0 : hostStart + 3).section(u'/', 0, 0);
    const qsizetype colon = authority.lastIndexOf(u':');
    if (colon >= 0 && !authority.endsWith(u']')) {
        bool ok = false;
        authority.mid(colon + 1).toInt(&ok);
        if (!ok)
            throw DbError(QStringLiteral(
                "Porta de comunicação não detectada na url QuendralAPI\" Por favor verifique"));
    }
    // BuscaRecurso joins this address and the resource's path with nothing in between, so a slash
    // left here would be doubled by a path that starts with one.
    while (FUrl.endsWith(u'/'))
        FUrl.chop(1);
}

tQuendralApi::~tQuendralApi() = default;

// Leaves the resource's id, path and full address in the fields that the log and ExecutaRequisicao
// read afterwards. False means that the API itself is not registered, and the callers then quietly
// do nothing. A registered API that lacks the resource is a set-up error and throws.
bool tQuendralApi::BuscaRecurso(const QString& nomeRecurso)
{
    Query q(nullptr, FDataBase.databaseName());
    q.setSql(QStringList{
        QStringLiteral(
            "SELECT ir.id_integracao_recurso, ir.id_integracao_api, ir.nome_recurso, ir.stored_procedure"),
        QStringLiteral("  FROM tulka_mat.integracao_recurso ir"),
        QStringLiteral("  JOIN tulka_mat.integracao_api ia ON ia.id_integracao_api = ir.id_integracao_api"),
        QStringLiteral(" WHERE ir.nome_recurso = :NOME_RECURSO AND upper(ia.nome) = 'QUENDRALAPI'"),
        QStringLiteral(" ORDER BY ir.id_integracao_recurso")});
    q.paramByName(QStringLiteral("NOME_RECURSO")).setValue(nomeRecurso);
    q.open();
    if (!q.isEmpty()) {
        // If several rows share the name, the one with the lowest id is used, thanks to the ORDER
        // BY.
        FServicoIdRecurso = q.fieldByName(QStringLiteral("id_integracao_recurso"))->asFloat();
        FServico = q.fieldByName(QStringLiteral("stored_procedure"))->asString();
        FServicoHost = FUrl + FServico;
        return true;
    }
    if (!scalarOf(FDataBase,
                  QStringLiteral(
                      "SELECT 1 FROM tulka_mat.integracao_api WHERE upper(nome) = 'QUENDRALAPI' LIMIT 1"))
             .isNull())
        throw DbError(QStringLiteral("Recurso ") + nomeRecurso +
                      QStringLiteral(" não parametrizado na QuendralAPI! Por forvor verifique"));
    return false;
}

// Picks the open contingency of the line, the one with the highest id if there are several. Null
// means none, and executa turns that into 0 for the log.
void tQuendralApi::BuscaContingencia(const QVariant& idLinhaProducao)
{
    // Cleared before the query so that the contingency of an earlier call cannot remain when this
    // line has none or the query throws.
    FidQuendralAPIContingencia = QVariant();
    const QVariant v = scalarOf(
        FDataBase,
        QStringLiteral("SELECT max(id_quendralapi_contingencia) FROM tulka_pcp.quendralapi_contingencia"
                       " WHERE id_linha_producao = $1::numeric AND data_fim IS NULL"),
        {idLinhaProducao});
    if (!v.isNull())
        FidQuendralAPIContingencia = v.toDouble();
}

// The gate that the integrar methods pass before a call. It stores the mode and the contingency
// that executa reads later; when it returns false, both keep their previous values.
bool tQuendralApi::prepara(Query& linha)
{
    // integrarRecebimentoGado hands over a query it has already opened, while linhaDoDia returns
    // one that is still closed.
    if (!linha.isActive())
        linha.open();
    if (linha.isEmpty() || !UtilizaIntegracaoApi(linha))
        return false;
    // Any mode other than 0 counts as offline.
    FModoOperacao = ModoOperacaoIntegracao(linha) != 0 ? tModoOperacao::toffline : tModoOperacao::tonline;
    BuscaContingencia(linha.fieldValue(QStringLiteral("id_linha_producao")));
    return true;
}

TResultado tQuendralApi::integrarRecebimentoGado(double idOrdemCompraGado, tOperacao operacao)
{
    Query linha(nullptr, FDataBase.databaseName());
    linha.setSql(QStringList{
        QStringLiteral(
            "SELECT lp.utiliza_integ_api_quendral, lp.modo_operacao_integracao, lp.id_linha_producao,"),
        QStringLiteral("       oc.id_ordem_compra_integracao"),
        QStringLiteral("  FROM tulka_pec.ordem_compra_gado oc"),
        QStringLiteral("  JOIN tulka_pcp.linha_producao lp ON lp.id_linha_producao = oc.id_linha_producao"),
        QStringLiteral(" WHERE oc.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO")});
    linha.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompraGado);
    linha.open();
    // Checked before the integration number, so that orders of lines that do not use the
    // integration return quietly instead of failing for lack of a number they never needed.
    if (linha.isEmpty() || !UtilizaIntegracaoApi(linha))
        return {};
    if (linha.fieldByName(QStringLiteral("id_ordem_compra_integracao"))->isNull())
        throw DbError(QStringLiteral("Ordem de Compra Integração não Informada!"));
    // The same conditions have already passed above; this call is needed for the mode and
    // contingency it stores.
    if (!prepara(linha))
        return {};
    return operacao == tOperacao::tInsere ? enviarRecebimento(idOrdemCompraGado)
                                          : excluirRecebimento(idOrdemCompraGado);
}

namespace {
// Prepares the settings query for a whole day without opening it. As an aggregate without GROUP BY
// it gives exactly one row, with nulls when no lot qualifies, so an empty day is told by the null
// settings and not by isEmpty(). Each max is taken on its own: lines with modes 0 and 1 give 1,
// which prepara reads as offline.
Query& linhaDoDia(Query& q, const QDate& dataAbate)
{
    q.setSql(QStringLiteral(
        "SELECT max(lp.utiliza_integ_api_quendral) AS utiliza_integ_api_quendral,"
        " max(lp.modo_operacao_integracao) AS modo_operacao_integracao,"
        " max(lp.id_linha_producao) AS id_linha_producao "
        " FROM tulka_pec.lote_abate l"
        " JOIN tulka_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado"
        " JOIN tulka_pcp.linha_producao lp ON lp.id_linha_producao = oc.id_linha_producao"
        " WHERE l.data >= CAST(:DATA_ABATE AS timestamp)"
        "   AND l.data < CAST(:DATA_ABATE AS timestamp) + interval '1 day'"
        "   AND oc.id_ordem_compra_integracao IS NOT NULL"));
    q.paramByName(QStringLiteral("DATA_ABATE")).setValue(inicioDoDia(dataAbate));
    return q;
}
} // namespace

TResultado tQuendralApi::integrarEscalaAbate(const QDate& dataAbate, tOperacao operacao)
{
    Query linha(nullptr, FDataBase.databaseName());
    if (!prepara(linhaDoDia(linha, dataAbate)))
        return {};
    return operacao == tOperacao::tInsere ? enviarEscalaAbate(dataAbate) : excluirEscalaAbate(dataAbate);
}

// The date serves only to find the day's line settings; the request itself is built from the lot
// id alone.
TResultado tQuendralApi::integrarPesagensAbate(double idLoteAbate, const QDate& dataAbate, tOperacao operacao)
{
    Query linha(nullptr, FDataBase.databaseName());
    if (!prepara(linhaDoDia(linha, dataAbate)))
        return {};
    return operacao == tOperacao::tInsere ? enviarPesagensAbate(idLoteAbate)
                                          : excluirPesagensAbate(idLoteAbate);
}

// The common path of the sends and deletions. A failed call is recorded first and then thrown, so
// when a call was logged and this returns normally, the call succeeded or the mode is offline. If
// the API is not registered, an empty result comes back and nothing is logged.
TResultado tQuendralApi::executa(const QString& recurso, const QByteArray& metodo,
                                 const QString& identificador, const QString& chave,
                                 const std::function<QByteArray()>& corpo)
{
    if (!BuscaRecurso(recurso))
        return {};
    // Built once, after the resource is known, so the log holds the same text that is sent. An
    // error in the body's queries leaves here before any log row exists.
    const QByteArray envio = corpo();
    // No contingency is logged as 0.
    if (FidQuendralAPIContingencia.isNull())
        FidQuendralAPIContingencia = 0.0;
    IntegrationLog& log = m_session.log();
    // The row is in the log before the call leaves: without it the call is not made.
    const IntegrationLog::Registro registro = log.registraEnvio(
        {FServicoIdRecurso, identificador, chave, QString::fromUtf8(envio), FidQuendralAPIContingencia.toDouble(), {}});
    QString retorno;
    bool incerta = false;
    TResultado r;
    // HTTP and connection failures come back from ExecutaRequisicao as text and are judged like
    // any answer. What reaches the catch is an exception, such as an error while reading the
    // password.
    try {
        // Offline, the answer stays empty and no request is made; AvaliaRetorno then marks the
        // result as "Offline".
        if (FModoOperacao == tModoOperacao::tonline)
            retorno = ExecutaRequisicao(metodo, envio, incerta);
        r = AvaliaRetorno(QString::fromUtf8(envio), retorno, FResolve, FModoOperacao);
    } catch (...) {
        // Nothing went out that the log does not hold: the row says so.
        log.anotaResultado({registro.id, QStringLiteral("Falha na Execução"), {},
                            QCoreApplication::translate("tulka::tQuendralApi", "A chamada não foi feita."), true, {}, {}});
        // An error while writing the log must not take the place of the exception being handled,
        // which is rethrown below.
        try {
            log.gravaSeForaDeLote();
        } catch (...) {
        }
        throw;
    }
    // Noted before the checks below, because a failure leaves this method by a throw and its
    // outcome would otherwise be lost.
    GravaLog(registro.id, r);
    if (!r.result) {
        // An empty answer is a failure too, not a silent success.
        const QString mensagem = r.mensagemRetorno.isEmpty() ? QStringLiteral("A QuendralAPI respondeu sem conteúdo.")
                                                             : textoCortado(r.mensagemRetorno);
        try {
            log.gravaSeForaDeLote();
        } catch (...) {
            // The call's own failure is what the user reads; its outcome waits for the next write.
        }
        // A separate exception type lets the caller tell a call whose outcome is unknown, and
        // which the service may have carried out, from one that is known to have failed.
        if (incerta)
            throw ChamadaIncerta(mensagem);
        throw DbError(mensagem);
    }
    // Here, unlike in the failure branch, an error in writing the log goes on to the caller: there
    // is no earlier failure for it to hide.
    log.gravaSeForaDeLote();
    return r;
}

// Returns the body of a successful answer, or else an error text. That text is not JSON, so
// AvaliaRetorno takes it as a failure and uses it as the message. Needs the address that
// BuscaRecurso left in FServicoHost.
QString tQuendralApi::ExecutaRequisicao(const QByteArray& metodo, const QByteArray& corpo, bool& incerta)
{
    // The password is read on the first online call and kept for the life of the object. A
    // separate flag is used because an empty password is a valid answer and should not be asked
    // for again; if the read throws, the flag stays false and the next call tries once more.
    if (!FSenhaLida) {
        FSenha = senhaIntegracaoApi(FDataBase, FIdApi);
        FSenhaLida = true;
    }
    HttpRequest req;
    req.method = metodo;
    req.url = QUrl(FServicoHost);
    req.body = corpo;
    req.headers = {{"Content-Type", "application/json"}};
    req.user = FUsuario;
    req.password = FSenha;
    const HttpAnswer a = sendHttp(m_session.connections(), req);
    // Set before the early returns below, since it is for the failed calls that executa needs it.
    incerta = a.outcomeUnknown();
    const QString prefixo = QStringLiteral("Erro na requisição") + FServico + QStringLiteral(": ");
    if (a.transportFailure)
        return prefixo + a.errorText;
    // The body goes behind the error prefix, so an HTTP error whose body says {"result":1} cannot
    // be parsed as a success.
    if (!a.isSuccess())
        return prefixo + a.statusText() + (a.body.isEmpty() ? QString() : QStringLiteral(" - ") + QString::fromUtf8(a.body));
    return QString::fromUtf8(a.body);
}

// Writes the outcome on the row that registraEnvio created. Only "Executada" and "Resolvido" count
// as settled: an "Offline" result is flagged like a failure even though its result is true.
void tQuendralApi::GravaLog(double idLog, const TResultado& r)
{
    const bool resolvida = r.situacaoIntegracao == QLatin1String("Executada") ||
                           r.situacaoIntegracao == QLatin1String("Resolvido");
    // The whole answer (as far as it was read) is kept; the message column shows its start.
    m_session.log().anotaResultado(
        {idLog, r.situacaoIntegracao, r.jsonRetorno, textoCortado(r.mensagemRetorno), !resolvida, {}, {}});
}

// PUT sends and POST deletes on the same resource; the identifier tells the two apart in the log.
// The id goes through qint64 because QString::number on a double would write 1234567 as
// 1.23457e+06, and resolve has to read the key back exactly.
TResultado tQuendralApi::enviarRecebimento(double id)
{
    return executa(QStringLiteral("Recebimento"), "PUT", kEnviarRecebimento, QString::number(qint64(id)),
                   [&] { return corpoRecebimento(id); });
}

// Builds the complete picture of the order, with one array for each table and each filtered by the
// order's id. It reads the data as it is now, so a replay sends current rows and not those of the
// first attempt.
QByteArray tQuendralApi::corpoRecebimento(double id)
{
    const QString p = QStringLiteral("ID");
    Json doc = Json::object();
    doc["cnpj"] = linhas(
        FDataBase,
        QStringLiteral("SELECT substr(tulka.so_numero(e.cgc), 1, 20) AS cnpj FROM tulka_fis.empresa e"
                       " JOIN tulka_pec.ordem_compra_gado oc ON oc.codigo_empresa = e.codigo_empresa"
                       " WHERE oc.id_ordem_compra_gado = :ID"),
        p, id);
    doc["recebimento"] = linhas(
        FDataBase,
        QStringLiteral(
            "SELECT r.id_recebimento_gado, r.data_emissao, r.conferente, r.id_propriedade_rural,"
            " r.id_ordem_compra_gado, r.id_entidade_proprietario, r.observacao, r.id_pesagem_gado,"
            " r.meio_transporte, r.pecuarista_principal, r.km_recebimento, r.km_negociado,"
            " r.data_embarque, r.data_chegada, r.placa_caminhao, r.valor_frete, r.km_negociado_terra,"
            " r.tempo_viagem, r.cabecas_negociada, r.uf_placa, r.usuario_fechamento, "
            "r.data_fechamento,"
            " oc.id_ordem_compra_integracao, oc.data_abate"
            " FROM tulka_pec.recebimento_gado r"
            " JOIN tulka_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = r.id_ordem_compra_gado"
            " WHERE r.id_ordem_compra_gado = :ID ORDER BY r.id_recebimento_gado"),
        p, id);
    doc["recebimento_item"] = linhas(
        FDataBase,
        QStringLiteral(
            "SELECT i.id_item_recebimento_gado, i.id_especie_gado, i.id_recebimento_gado, "
            "i.quantidade, i.id_raca"
            " FROM tulka_pec.item_recebimento_gado i"
            " JOIN tulka_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado"
            " WHERE r.id_ordem_compra_gado = :ID ORDER BY i.id_item_recebimento_gado"),
        p, id);
    // Reached through the receipt's items and not through the lot, so a pen row without an item of
    // this order does not appear.
    doc["recebimento_curral"] = linhas(
        FDataBase,
        QStringLiteral(
            "SELECT c.id_lote_abate_curral, c.id_lote_abate, c.quantidade, c.numero_curral, "
            "c.observacao,"
            " c.id_item_recebimento_gado, c.situacao, c.quantidade_morto, c.quantidade_rejeitado,"
            " c.rastreado, c.quantidade_emergencia"
            " FROM tulka_pec.lote_abate_curral c"
            " JOIN tulka_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = "
            "c.id_item_recebimento_gado"
            " JOIN tulka_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado"
            " WHERE r.id_ordem_compra_gado = :ID ORDER BY c.id_lote_abate_curral"),
        p, id);
    // IN rather than a join, so that a weighing shared by several receipts of the order is sent
    // once. With p.* a column added to the table also goes out in the request.
    doc["recebimento_pesagens"] =
        linhas(FDataBase,
               QStringLiteral("SELECT p.* FROM tulka_pec.pesagem_gado p WHERE p.id_pesagem_gado IN"
                              " (SELECT r.id_pesagem_gado FROM tulka_pec.recebimento_gado r WHERE "
                              "r.id_ordem_compra_gado = :ID)"
                              " ORDER BY p.id_pesagem_gado"),
               p, id);
    // Producer invoices hang on the order itself, not on a receipt, so they are sent even when the
    // order has no receipt row. Here too n.* sends whatever columns the table has.
    doc["recebimento_npr"] = linhas(
        FDataBase,
        QStringLiteral("SELECT n.* FROM tulka_pec.nota_fiscal_produtor n"
                       " WHERE n.id_ordem_compra_gado = :ID ORDER BY n.id_nota_fiscal_produtor"),
        p, id);
    doc["recebimento_npr_item"] = linhas(
        FDataBase,
        QStringLiteral("SELECT i.* FROM tulka_pec.item_nota_fiscal_produtor i"
                       " JOIN tulka_pec.nota_fiscal_produtor n ON n.id_nota_fiscal_produtor = "
                       "i.id_nota_fiscal_produtor"
                       " WHERE n.id_ordem_compra_gado = :ID ORDER BY i.id_item_nota_fiscal_produtor"),
        p, id);
    return readableText(doc);
}

TResultado tQuendralApi::excluirRecebimento(double id)
{
    return executa(QStringLiteral("Recebimento"), "POST", kExcluirRecebimento, QString::number(qint64(id)),
                   [&] { return corpoExclusao(id); });
}

// The field named id_ordem_compra_gado carries the integration number, not the local id. If order
// 15 has integration number 980, the body says 980 while the log key stays 15. It is null when the
// order has no number.
QByteArray tQuendralApi::corpoExclusao(double id)
{
    Json doc = Json::object();
    const QVariant integracao = scalarOf(FDataBase,
                                         QStringLiteral("SELECT id_ordem_compra_integracao FROM tulka_pec.ordem_compra_gado "
                                                        "WHERE id_ordem_compra_gado = $1::numeric"),
                                         {id});
    doc["id_ordem_compra_gado"] = integracao.isNull() ? Json(nullptr) : Json(integracao.toLongLong());
    return readableText(doc);
}

// Writes the log row for a call without making the call. Neither the line's settings nor the mode
// is looked at here; the only condition is that the resource is registered.
void tQuendralApi::agendarRecebimentoGado(double id, tOperacao operacao, const QString& motivo)
{
    if (!BuscaRecurso(QStringLiteral("Recebimento")))
        return;
    const bool envia = operacao == tOperacao::tInsere;
    // This body is kept for the record only. resolve goes through the send and delete methods,
    // which build a new one when the row is replayed.
    const QByteArray corpo = envia ? corpoRecebimento(id) : corpoExclusao(id);
    // A pending row that no call answered: the replay makes the call (once the order is as it says).
    m_session.logConnection().database().exec(
        QStringLiteral("CALL pkg_integracao_log.inserir_log(p_id_integracao_recurso => $1::numeric,"
                       " p_identificador => $2, p_chave => $3, p_situacao => 'Falha na Execução', p_jsonenvio => $4,"
                       " p_jsonretorno => '', p_mensagemretorno => $5, p_resolve_pendencia => 0,"
                       " p_id_quendralapi_contingencia => 0)"),
        {FServicoIdRecurso, envia ? kEnviarRecebimento : kExcluirRecebimento, QString::number(qint64(id)),
         QString::fromUtf8(corpo), motivo});
}

// The key is the date in day-first form, and resolve parses it back with the same dd/MM/yyyy
// pattern. The two must change together.
TResultado tQuendralApi::enviarEscalaAbate(const QDate& data)
{
    return executa(
        QStringLiteral("EscalaAbate"), "PUT", kEnviarEscala, data.toString(QStringLiteral("dd/MM/yyyy")),
        [&] {
            const QString p = QStringLiteral("DATA_ABATE");
            Json doc = Json::object();
            // Only lots whose order has an integration number are sent; the others of the same day
            // are left out.
            doc["lote_abate"] = linhas(
                FDataBase,
                QStringLiteral(
                    "SELECT oc.id_ordem_compra_integracao, l.id_lote_abate, l.data, l.sequencia, "
                    "l.numero_lote,"
                    " l.id_ordem_compra_gado, l.integral, l.situacao_lote, l.rastreado, l.habilitado_ue,"
                    " l.qtde_graxa_boi, l.qtde_graxa_vaca, l.data_fechamento, l.usuario_fechamento ") +
                    kLotesDoDia +
                    QStringLiteral(" AND oc.id_ordem_compra_integracao IS NOT NULL ORDER BY l.id_lote_abate"),
                p, inicioDoDia(data));
            // Repeats the lot filter of the section above, so that the pens sent are those of lots
            // present in the same document.
            doc["lote_abate_curral"] = linhas(
                FDataBase,
                QStringLiteral(
                    "SELECT c.id_lote_abate_curral, c.id_lote_abate, c.id_item_recebimento_gado, "
                    "c.numero_curral,"
                    " c.quantidade, c.quantidade_morto, c.quantidade_rejeitado, c.quantidade_emergencia, "
                    "c.situacao"
                    " FROM tulka_pec.lote_abate_curral c WHERE c.id_lote_abate IN (SELECT l.id_lote_abate ") +
                    kLotesDoDia +
                    QStringLiteral(
                        " AND oc.id_ordem_compra_integracao IS NOT NULL) ORDER BY c.id_lote_abate_curral"),
                p, inicioDoDia(data));
            return readableText(doc);
        });
}

TResultado tQuendralApi::excluirEscalaAbate(const QDate& data)
{
    return executa(QStringLiteral("EscalaAbate"), "POST", kExcluirEscala,
                   data.toString(QStringLiteral("dd/MM/yyyy")), [&] {
                       Json doc = Json::object();
                       // The date has two forms here: the log key puts the day first, while the
                       // body puts the year first and adds a midnight time.
                       doc["data_abate"] =
                           inicioDoDia(data).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
                       return readableText(doc);
                   });
}

// The document for one lot: company, lot and carcass weighings. Only the lot section depends on
// the order having an integration number; the other two are filtered by the lot id alone.
TResultado tQuendralApi::enviarPesagensAbate(double idLote)
{
    return executa(
        QStringLiteral("PesagemAbate"), "PUT", kEnviarPesagens, QString::number(qint64(idLote)), [&] {
            const QString p = QStringLiteral("ID");
            Json doc = Json::object();
            doc["cnpj"] =
                linhas(FDataBase,
                       QStringLiteral(
                           "SELECT substr(tulka.so_numero(e.cgc), 1, 20) AS cnpj FROM tulka_fis.empresa e"
                           " JOIN tulka_pec.ordem_compra_gado oc ON oc.codigo_empresa = e.codigo_empresa"
                           " JOIN tulka_pec.lote_abate l ON l.id_ordem_compra_gado = oc.id_ordem_compra_gado"
                           " WHERE l.id_lote_abate = :ID"),
                       p, idLote);
            doc["lote_abate"] = linhas(
                FDataBase,
                QStringLiteral(
                    "SELECT oc.id_ordem_compra_integracao, l.id_lote_abate, l.data_encerramento, "
                    "l.usuario_encerramento"
                    " FROM tulka_pec.lote_abate l"
                    " JOIN tulka_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado"
                    " WHERE l.id_lote_abate = :ID AND oc.id_ordem_compra_integracao IS NOT NULL"),
                p, idLote);
            doc["carcaca_pesagem"] = linhas(
                FDataBase,
                QStringLiteral(
                    "SELECT id_carcaca_pesagem, id_classificacao_pesagem, carcaca1, carcaca2, peso1, peso2,"
                    " id_qualidade_carcaca, id_tipificacao_gado, id_lote_abate, id_especie_gado,"
                    " id_tipificacao_carcaca, id_endereco_almoxarifado, origem, modificado, tara,"
                    " id_ocorrencia_abate, nome_terminal"
                    " FROM tulka_pec.carcaca_pesagem WHERE id_lote_abate = :ID ORDER BY id_carcaca_pesagem"),
                p, idLote);
            return readableText(doc);
        });
}

TResultado tQuendralApi::excluirPesagensAbate(double idLote)
{
    return executa(QStringLiteral("PesagemAbate"), "POST", kExcluirPesagens, QString::number(qint64(idLote)),
                   [&] {
                       Json doc = Json::object();
                       // Converted to an integer so that the JSON holds 42 and not 42.0, as it
                       // would for a double.
                       doc["id_lote_abate"] = static_cast<std::int64_t>(idLote);
                       return readableText(doc);
                   });
}

// Replays one logged call. The steps are reserve, read the row, replay and release, and the
// release is attempted on both the normal and the failing way out. The reenvio field tells the
// caller why nothing was sent: another session holds the row, it is already settled, or the call
// is no longer due.
TResultado tQuendralApi::resolverIntegracao(double idLog)
{
    // Held under a lock while it is replayed: a second replay, or the workstation whose call
    // it still is, holds it otherwise, and the row is left to them.
    const auto reservado = [&] {
        // scalarOf gives a boolean as the text "t" or "f". A null answer equals neither, so it
        // also counts as not reserved.
        return scalarOf(FDataBase, QStringLiteral("SELECT pkg_integracao_log.reservar($1::numeric)"), {idLog}) ==
               QLatin1String("t");
    };
    if (!reservado()) {
        TResultado r;
        r.reenvio = Reenvio::OutraSessao;
        return r;
    }
    TResultado r;
    try {
        Query q(nullptr, FDataBase.databaseName());
        q.setSql(QStringList{
            QStringLiteral("SELECT l.identificador, ia.nome AS nomeapi, coalesce(l.chave_caracter, l.chave) AS chave,"),
            QStringLiteral("       l.id_quendralapi_contingencia, l.resolve_integracao, l.id_integracao_recurso"),
            QStringLiteral("  FROM tulka_mat.integracao_log l"),
            QStringLiteral(
                "  JOIN tulka_mat.integracao_recurso ir ON ir.id_integracao_recurso = l.id_integracao_recurso"),
            QStringLiteral("  JOIN tulka_mat.integracao_api ia ON ia.id_integracao_api = ir.id_integracao_api"),
            QStringLiteral(" WHERE l.id_integracao_log = :ID_LOG")});
        q.paramByName(QStringLiteral("ID_LOG")).setValue(idLog);
        q.open();
        if (q.isEmpty())
            throw DbError(QStringLiteral("Registro %1 do log de integração não encontrado.").arg(qint64(idLog)));
        // Read after the lock is held, so a row that another session settled just before is seen
        // as settled and is not sent twice.
        if (q.fieldByName(QStringLiteral("resolve_integracao"))->asFloat() != 1) {
            r.reenvio = Reenvio::JaResolvido;
        } else {
            // prepara does not run in a replay, so the contingency of the original attempt is
            // taken from the row instead of looking up the one open now.
            FidQuendralAPIContingencia = q.fieldValue(QStringLiteral("id_quendralapi_contingencia"));
            // A replay is made for real whatever the line's mode is, which is how calls logged as
            // "Offline" finally go out.
            FModoOperacao = tModoOperacao::tonline;
            // A row that belongs to another API is left alone: r stays at its defaults and the
            // lock is released below.
            if (q.fieldByName(QStringLiteral("nomeapi"))->asString().toUpper() == kApi)
                r = resolve(q.fieldByName(QStringLiteral("identificador"))->asString(),
                            q.fieldByName(QStringLiteral("chave"))->asString().trimmed(),
                            q.fieldByName(QStringLiteral("id_integracao_recurso"))->asFloat());
        }
    } catch (...) {
        // An error in the release must not replace the one that ended the replay.
        try {
            scalarOf(FDataBase, QStringLiteral("SELECT pkg_integracao_log.liberar($1::numeric)"), {idLog});
        } catch (...) {
            // The lock went with the connection.
        }
        throw;
    }
    scalarOf(FDataBase, QStringLiteral("SELECT pkg_integracao_log.liberar($1::numeric)"), {idLog});
    return r;
}

// Chooses the method by the logged identifier and calls it with the logged key; the stored JSON is
// not used. Both readings of the key are tried first, and the one that does not fit gives 0 or an
// invalid date that its branch never uses.
TResultado tQuendralApi::resolve(const QString& identificador, const QString& chave, double idRecurso)
{
    FResolve = true;
    // Clears the flag on every way out, exceptions included. If it stayed set, later ordinary
    // calls on this object would be recorded as "Resolvido" instead of "Executada".
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FResolve};
    const double numero = chave.toDouble();
    const QDate data = QDate::fromString(chave.left(10), QStringLiteral("dd/MM/yyyy"));
    if (identificador == kEnviarRecebimento || identificador == kExcluirRecebimento) {
        // A closing is sent only while the order's receipts are closed, a deletion only while
        // they are open: a change that was rolled back, or undone since, is not told again.
        const bool envia = identificador == kEnviarRecebimento;
        // The receipt with the lowest id stands for the whole order. An order without receipts
        // gives null and counts as open, so a pending send is dropped and a pending deletion still
        // goes.
        const bool fechado =
            scalarOf(FDataBase,
                     QStringLiteral("SELECT r.data_fechamento IS NOT NULL FROM tulka_pec.recebimento_gado r"
                                    " WHERE r.id_ordem_compra_gado = $1::numeric ORDER BY r.id_recebimento_gado LIMIT 1"),
                     {numero}) == QLatin1String("t");
        // A send for an open receipt and a deletion for a closed one are dropped; the other two
        // combinations go on to the call.
        if (fechado != envia) {
            TResultado r;
            // Having nothing left to send is reported as a success, and reenvio tells it apart
            // from a call that was really made.
            r.result = true;
            r.reenvio = Reenvio::Dispensado;
            r.situacaoIntegracao = QStringLiteral("Dispensada");
            r.mensagemRetorno =
                envia ? QCoreApplication::translate("tulka::tQuendralApi", "O recebimento da ordem de compra %1 está aberto: o fechamento não foi reenviado.").arg(chave)
                      : QCoreApplication::translate("tulka::tQuendralApi", "O recebimento da ordem de compra %1 está fechado: a reabertura não foi reenviada.").arg(chave);
            // Supersedes the row (and any earlier pending one of the same call) with the reason.
            m_session.logConnection().database().exec(
                QStringLiteral("CALL pkg_integracao_log.inserir_log(p_id_integracao_recurso => $1::numeric,"
                               " p_identificador => $2, p_chave => $3, p_situacao => 'Dispensada', p_jsonenvio => '',"
                               " p_jsonretorno => '', p_mensagemretorno => $4, p_resolve_pendencia => 1,"
                               " p_id_quendralapi_contingencia => $5::numeric)"),
                {idRecurso, identificador, chave, r.mensagemRetorno,
                 FidQuendralAPIContingencia.isNull() ? QVariant(0.0) : FidQuendralAPIContingencia});
            return r;
        }
        return envia ? enviarRecebimento(numero) : excluirRecebimento(numero);
    }
    if (identificador == kEnviarEscala)
        return enviarEscalaAbate(data);
    if (identificador == kExcluirEscala)
        return excluirEscalaAbate(data);
    if (identificador == kEnviarPesagens)
        return enviarPesagensAbate(numero);
    if (identificador == kExcluirPesagens)
        return excluirPesagensAbate(numero);
    // An identifier that matches none of the texts makes no call and returns an empty result.
    return {};
}

} // namespace tulka
