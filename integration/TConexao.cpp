/*
 * Sends one JSON document to a registered endpoint and turns whatever happens into a log row plus
 * a return value or an exception. RequestJson drives it: it loads the API's address, finds the
 * resource to log under, registers the row, sends, judges the answer and settles the row. The
 * small functions of the webhook namespace supply the method, log word and status texts it uses.
 * The API data, password and resource ids are cached in the object, so a series of documents sent
 * through the same TConexao shares these lookups.
 */
#include "TConexao.h"

#include "Database.h"
#include "DbError.h"
#include "HttpClient.h"
#include "IntegrationSession.h"
#include "LogConnection.h"
#include "ReceivingNotifications.h"
#include "U_TULKA.h"

#include <nlohmann/json.hpp>

#include <libpq-fe.h>
#include <optional>

namespace tulka {

namespace webhook {

// Slashes are stripped on both sides of the joint before one is put back: "a//" and "/b" give
// "a/b". An empty service leaves "a/".
QString joinUrl(const QString& url, const QString& service)
{
    QString base = url.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    QString path = service.trimmed();
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return base + u'/' + path;
}

// Case does not matter. Any other text, an empty one included, counts as an update, whereas
// RetornaMetodo gives no method for unknown letters.
QString RetornaOperacao(const QString& operacao)
{
    const QString o = operacao.left(1).toUpper();
    if (o == u'D')
        return QStringLiteral("delete");
    if (o == u'I')
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

QByteArray RetornaMetodo(const QString& operacao)
{
    const QString o = operacao.left(1).toUpper();
    if (o == u'I')
        return "POST";
    if (o == u'U')
        return "PUT";
    if (o == u'D')
        return "DELETE";
    return {}; // "G" (query) and any other letter: nothing is sent
}

// RequestJson passes metodoLog here and a separate letter to RetornaMetodo, so a deletion that
// travels as a POST is still logged as "EXCLUSÃO".
QString palavraLog(const QString& operacao)
{
    const QString o = operacao.left(1).toUpper();
    if (o == u'I')
        return QStringLiteral("INCLUSÃO");
    if (o == u'U')
        return QStringLiteral("ALTERAÇÃO");
    if (o == u'G')
        return QStringLiteral("CONSULTA");
    if (o == u'D')
        return QStringLiteral("EXCLUSÃO");
    return QStringLiteral("PATCH");
}

// The code is a fixed "404" whatever the failure was; the real cause is in the message alone.
QString RetornaJsonErro(const QString& message)
{
    Json e = Json::object();
    e["errorCode"] = "404";
    e["status"] = "Erro";
    e["message"] = message.toStdString();
    return QString::fromUtf8(compactText(e));
}

// A resolveIntegracao of 0, given for 2xx only, settles the row; 1 keeps it pending. Codes between
// the ranges take the last return: 404 is a client pendency, 429 is "ERRO DESCONHECIDO".
SituacaoLog situacaoDoStatus(int status)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == kStatusConexaoRecusada)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

} // namespace webhook

namespace {

// SQL NULL becomes a null QString, so isNull() can still tell it from an empty text.
QString text(const PgResult& r, int row, int col)
{
    return PQgetisnull(r.get(), row, col) ? QString() : QString::fromUtf8(PQgetvalue(r.get(), row, col));
}

// A failure of the exchange that is logged and then raised; `kept` is the answer
// that did not follow the convention, when there was one.
struct FalhaRequisicao
{
    QString message;
    QString kept;
    // A failure without an HTTP status of its own takes this value, which situacaoDoStatus maps to
    // "Integração Pendente (Cliente)".
    int status = 404;
    bool incerta = false; // the document went out; no whole answer came back
};

const QString kForaDoPadrao = QStringLiteral("Atenção Json fora do padrão esperado pelo Quendral ERP! Campos "
                                             "esperados: status e message, por favor verifique!");

} // namespace

TConexao::TConexao(Database& main)
    : m_main(main), m_session(IntegrationSession::of(main)), m_clock([] { return QDateTime::currentDateTime(); })
{
}

bool TConexao::RecursoHabilitado(const QString& nomeApi, const QString& nomeRecurso)
{
    return ExisteRecursoApi(nomeApi, nomeRecurso);
}

QString TConexao::RetornaNomeServico(const QString& nomeApi, const QString& nomeRecurso)
{
    // The API name matches by containment here, but RequestJson looks the API up by its whole
    // name. Among several matches the lowest resource id wins. $1 is the resource and $2 the API,
    // the reverse of the parameter order.
    const QVariant v = scalarOf(
        m_main,
        QStringLiteral("SELECT ir.stored_procedure FROM tulka_mat.integracao_api ia"
                       "  JOIN tulka_mat.integracao_recurso ir ON ir.id_integracao_api = ia.id_integracao_api"
                       " WHERE upper(ir.nome_recurso) = upper($1)"
                       "   AND strpos(upper(ia.nome), upper($2)) > 0 AND ia.url IS NOT NULL"
                       " ORDER BY ir.id_integracao_recurso LIMIT 1"),
        {nomeRecurso, nomeApi});
    return v.isNull() ? nomeRecurso : v.toString();
}

QString TConexao::RequestJson(const QString& nomeApi, const QString& operacao, const QString& servico,
                              const QString& idIntegracao, const Json& json, int& statusCode,
                              const QString& metodoLog, const QString& jsonRetorno)
{
    statusCode = 0;
    const QByteArray body = compactText(json);
    const QString envio = QString::fromUtf8(body);
    const QString palavra = webhook::palavraLog(metodoLog);

    Database& log = m_session.logConnection().database();
    // The API's row is read once per notification (one document per invoice follows).
    if (m_api.nome.compare(nomeApi, Qt::CaseInsensitive) != 0) {
        const PgResult api =
            log.exec(QStringLiteral("SELECT id_integracao_api, url, btrim(usuario)"
                                    "  FROM tulka_mat.integracao_api WHERE upper(nome) = upper($1)"),
                     {nomeApi});
        // Cleared before the checks, so a missing API or address is not cached and the next call
        // queries again. It also drops the previous API's password.
        m_api = DadosApi{};
        if (PQntuples(api.get()) == 0 || PQgetisnull(api.get(), 0, 1))
            return webhook::RetornaJsonErro(QStringLiteral("URL API não informado."));
        m_api = DadosApi{nomeApi, text(api, 0, 0).toDouble(), text(api, 0, 1), text(api, 0, 2), {}, false};
    }
    // Catches an empty nomeApi, which equals the unset cached name and so skips the query above.
    if (m_api.url.isNull())
        return webhook::RetornaJsonErro(QStringLiteral("URL API não informado."));
    const double idApi = m_api.id;

    // The row is in the log before the document leaves: without it the document is not sent.
    IntegrationLog& registro = m_session.log();
    const double idRecurso = recursoDoServico(idApi, servico);
    std::optional<IntegrationLog::Registro> linha;
    // This runs before the try block: an exception from registraEnvio goes straight to the caller
    // and nothing is sent. With no resource found, the document still goes out, unlogged.
    if (idRecurso > 0)
        linha = registro.registraEnvio({idRecurso, palavra, idIntegracao, envio, 0, m_clock()});
    // Each way out of the try block settles the log row through this lambda. An empty mensagem
    // means the answer itself serves as the message, cut by textoCortado.
    const auto anota = [&](int status, const QString& retorno, const QString& mensagem) {
        if (!linha)
            return; // not a registered resource: nothing to log against
        const webhook::SituacaoLog sit = webhook::situacaoDoStatus(status);
        // The resource's last message is written only when no earlier attempt was pending.
        registro.anotaResultado({linha->id, sit.situacao, retorno, textoCortado(mensagem.isEmpty() ? retorno : mensagem),
                                 sit.resolveIntegracao == 1,
                                 linha->pendentesAnteriores == 0 ? sit.ultimaMensagem : QString(), m_clock()});
    };

    try {
        HttpRequest req;
        req.method = webhook::RetornaMetodo(operacao);
        req.url = QUrl(webhook::joinUrl(m_api.url, servico));
        req.body = body;
        req.headers = {{"Content-Type", "application/json; charset=UTF-8"},
                       {"Content-Encoding", "UTF-8"},
                       {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                       {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
        req.user = m_api.usuario;

        QString resposta;
        // With no method nothing leaves; the answer stays empty, fails the convention check below
        // and ends as a DbError logged with 404.
        if (!req.method.isEmpty()) {
            // The password is read when a request is really about to leave, then kept for the
            // following documents to the same API.
            if (!m_api.senhaLida) {
                m_api.senha = senhaIntegracaoApi(log, idApi);
                m_api.senhaLida = true;
            }
            req.password = m_api.senha;
            const HttpAnswer a = sendHttp(m_session.connections(), req);
            // No usable answer came back, so there is no HTTP status to report. A refused
            // connection gets its own code and log text, and outcomeUnknown() decides whether the
            // handler below raises ChamadaIncerta or a plain DbError.
            if (a.transportFailure)
                throw FalhaRequisicao{a.errorText, {}, a.connectionRefused ? webhook::kStatusConexaoRecusada : 404,
                                      a.outcomeUnknown()};
            statusCode = a.status;
            if (!a.isSuccess()) {
                // The endpoint refused the document: its answer, with the status, is the
                // result, and the caller decides. The reason goes to the log as its message.
                const QString corpo = QString::fromUtf8(a.body);
                QString erro;
                // A 403 without a body would leave nothing to show but the status, so it gets an
                // error document of its own. Other refusals are the status text, followed by the
                // body when it is not blank.
                if (a.status == 403 && corpo.trimmed().isEmpty())
                    erro = webhook::RetornaJsonErro(QStringLiteral("403 : Permissão negada"));
                else
                    erro = a.statusText() + (corpo.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + corpo);
                anota(a.status, QString(), erro);
                return textoCortado(erro);
            }
            resposta = QString::fromUtf8(a.body);
        }
        // An endpoint may answer in Portuguese.
        const qsizetype at = resposta.indexOf(QLatin1String("\"mensagem\""));
        // The 10 is the eight letters of the key plus its two quotes. Only the first occurrence is
        // renamed.
        if (at >= 0)
            resposta.replace(at, 10, QStringLiteral("\"message\""));

        // A case-sensitive text search, not a parse. The odd answer travels in `kept`, so the log
        // stores it as received while the caller gets the fixed message.
        if (!resposta.contains(QLatin1String("status")) || !resposta.contains(QLatin1String("message")))
            throw FalhaRequisicao{kForaDoPadrao, resposta, 404};

        // The answer goes back whole, whatever its "status" member says; the HTTP status alone
        // decides how the row is logged.
        if (jsonRetorno != QLatin1String("N")) {
            anota(statusCode, resposta, QString());
            return resposta;
        }
        // With exceptions turned off, invalid JSON yields a value that is not an object, and the
        // raw answer is returned at the end.
        const Json parsed = Json::parse(resposta.toStdString(), nullptr, false);
        if (parsed.is_object() && parsed.contains("status")) {
            const Json& st = parsed["status"];
            if (st.is_string() && st.get<std::string>() == "OK") {
                anota(statusCode, resposta, QString());
                return QStringLiteral("OK");
            }
            // The endpoint accepted the request but reported a failure. An HTTP 200 with status
            // "Erro" is thus logged as 404, stays pending, and reaches the caller as an exception
            // with statusCode 404. A message that is not a string is passed on as its JSON text.
            const Json msg = parsed.value("message", Json());
            throw FalhaRequisicao{msg.is_string() ? QString::fromStdString(msg.get<std::string>())
                                                  : QString::fromUtf8(compactText(msg)),
                                  {},
                                  404};
        }
        anota(statusCode, resposta, QString());
        return resposta;
    } catch (const FalhaRequisicao& f) {
        // An answer that was kept is logged as it came, with the failure as its message. Otherwise
        // an error document is built from the message and serves as both.
        const QString resultado = f.kept.isNull() ? webhook::RetornaJsonErro(f.message) : f.kept;
        anota(f.status, resultado, f.kept.isNull() ? QString() : f.message);
        statusCode = f.status;
        const QString mensagem = textoCortado(f.message);
        // ChamadaIncerta derives from DbError, so a caller that must tell the two apart has to
        // catch it first.
        if (f.incerta)
            throw ChamadaIncerta(mensagem);
        throw DbError(mensagem);
    } catch (...) {
        // Something failed before the document could leave (its password, the network set-up).
        anota(404, webhook::RetornaJsonErro(QStringLiteral("O documento não foi enviado.")), QString());
        throw;
    }
}

double TConexao::recursoDoServico(double idApi, const QString& servico)
{
    // The id is a double; the cast keeps all its digits in the key. Formatted as a double with
    // default precision, 1234567 and 1234568 would both read "1.23457e+06" and share one entry.
    const QString chave = QString::number(qint64(idApi)) + u'/' + servico.toUpper();
    if (const auto it = m_recursos.constFind(chave); it != m_recursos.constEnd())
        return it.value();
    // The inner select turns a path into its resource name; without a match, $2 itself is taken as
    // the name. The outer select then wants that name and a path containing $2, so a resource with
    // a NULL path is not found.
    const QVariant id = scalarOf(
        m_session.logConnection().database(),
        QStringLiteral(
            "SELECT ir.id_integracao_recurso FROM tulka_mat.integracao_recurso ir"
            " WHERE ir.id_integracao_api = $1::numeric"
            "   AND upper(ir.nome_recurso) = upper(coalesce("
            "         (SELECT r2.nome_recurso FROM tulka_mat.integracao_recurso r2"
            "           WHERE r2.id_integracao_api = $1::numeric AND upper(r2.stored_procedure) = upper($2)"
            "           ORDER BY r2.id_integracao_recurso LIMIT 1), $2))"
            "   AND strpos(upper(ir.stored_procedure), upper($2)) > 0"
            " ORDER BY ir.id_integracao_recurso LIMIT 1"),
        {idApi, servico});
    const double recurso = id.isNull() ? 0 : id.toDouble();
    // A 0 is cached too: a resource registered later is not seen by this object.
    m_recursos.insert(chave, recurso);
    return recurso;
}

} // namespace tulka
