// The integrations against the real endpoint (HTTP and HTTPS on this machine) and the
// private database: the animal-receipt webhook and its log, the integration API with
// its contingency, replays, and the log surviving a rolled-back closing.
#include "CuttingProxy.h"
#include "Database.h"
#include "DatasetJson.h"
#include "HttpClient.h"
#include "HttpConnections.h"
#include "EndpointFixture.h"
#include "IntegrationPlant.h"
#include "QuendralApi.h"
#include "Query.h"
#include "ReceivingIntegrations.h"
#include "ReceivingNotifications.h"
#include "TRecebimentoAnimais.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <libpq-fe.h>
#include <sys/resource.h>

using namespace tulka;
using tulka::endpoint::Answer;
using tulka::endpoint::IntegrationEndpoint;
using tulka::test::CuttingProxy;
using tulka::test::TestDatabase;

namespace {

// Throws when the body is not valid JSON, which fails the test that called it.
Json parse(const QByteArray& body)
{
    return Json::parse(body.toStdString());
}

// Returns the keys in the order Json iterates them. The lists compared against it are in document
// order, not alphabetical, so these checks also hold Json to keeping insertion order.
QStringList keysOf(const Json& obj)
{
    QStringList out;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

// The spec must be one that Answer::parse accepts, as its result is dereferenced directly.
Answer answer(const QString& spec)
{
    return *Answer::parse(spec);
}

// The process's peak resident memory so far, in MB.
double peakMemoryMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in KiB. It is a high-water mark that does not fall when memory is
    // freed, so the difference of two readings shows how far the peak grew between them.
    return u.ru_maxrss / 1024.0;
}

// A window that asks to be repainted all the time and counts the paints it got.
class PaintCounter : public QWidget
{
public:
    PaintCounter()
    {
        resize(120, 60);
        show();
        // update() only queues a repaint, and the timer itself needs the event loop. The count
        // therefore rises just while events are being processed, which is what the tests read from
        // it.
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        m_timer.start(20);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }

private:
    QTimer m_timer;
};

// Runs f and returns the message of the DbError it raised, or an empty string when it raised
// nothing. Exceptions of other types pass through and fail the test.
QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Each test gets its own database, plant and endpoint from init(). The code under test works
// through `db`, while `tdb` prepares data and looks at the results from outside. The settings
// directory is shared by the tests, so init() rewrites the file in it.
class TstIntegration : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    // Works on a handle that comes from tdb, so it has to be released before tdb is.
    std::unique_ptr<Database> db;
    std::unique_ptr<IntegrationEndpoint> endpoint;
    QTemporaryDir settingsDir;

    // Reads the endpoint's port at the time of the call. It needs an endpoint that is already
    // listening, and the URLs must be registered again whenever a test replaces the endpoint.
    QString url(const QString& scheme = QStringLiteral("http"),
                const QString& host = QStringLiteral("127.0.0.1"))
    {
        return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(endpoint->port());
    }
    // The API gets the base as it is and the webhook gets it with a trailing slash, so that the
    // webhook test can check that base and resource are joined with a single "/".
    void registerUrls(const QString& base)
    {
        tdb->exec(
            QStringLiteral("UPDATE tulka_mat.integracao_api SET url = '%1' WHERE id_integracao_api = 1;"
                           "UPDATE tulka_mat.integracao_api SET url = '%1/' WHERE id_integracao_api = 2")
                .arg(base));
    }
    // Replaces the whole file, so settings from an earlier call do not linger. The extra lines
    // land in the same section after the default timeouts; the time-out test relies on its later
    // read_timeout line taking effect over the first one.
    void writeSettings(const QString& extra)
    {
        QFile f(settingsDir.filePath(QStringLiteral("recebimento.conf")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[integracao]\nconnect_timeout=5\nread_timeout=5\n" + extra.toUtf8());
    }
    // Gives the value from the newest row that matches, as text. `column` and `where` are pasted
    // into the SQL as they stand, so `column` may also be an expression such as
    // length(json_retorno).
    QString logScalar(const QString& column, const QString& where)
    {
        return tdb->scalar(
            QStringLiteral(
                "SELECT %1 FROM tulka_mat.integracao_log WHERE %2 ORDER BY id_integracao_log DESC LIMIT 1")
                .arg(column, where));
    }
    int logCount(const QString& where = QStringLiteral("true"))
    {
        return tdb->scalar(QStringLiteral("SELECT count(*) FROM tulka_mat.integracao_log WHERE ") + where)
            .toInt();
    }
    // Builds a new webhook object for each call, so nothing a test sees across calls can come from
    // state held in that object.
    QString post(const QString& ordem, const QString& op)
    {
        TRecebimentoAnimais w(*db);
        return w.Post_RecebimentoAnimais(ordem, op, QStringLiteral("N"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(settingsDir.isValid());
        // Set once, before init() and the tests run, so the code under test finds this file rather
        // than a settings file of the machine. init() then fills it.
        qputenv("TULKA_SETTINGS", settingsDir.filePath(QStringLiteral("recebimento.conf")).toUtf8());
    }
    // The endpoint has to be listening before the URLs are registered, because its port is known
    // only then; and the plant must be loaded first, because registerUrls updates rows that the
    // plant inserts.
    void init()
    {
        writeSettings({});
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(QString::fromUtf8(kIntegrationPlant));
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->attachHandle(tdb->clerk());
        endpoint = std::make_unique<IntegrationEndpoint>();
        QVERIFY(endpoint->listen());
        // These are the webhook's credentials. The API has a password of its own in the plant, so
        // tests that call the API set the credentials again.
        endpoint->setCredentials(QStringLiteral("tulka"), QStringLiteral("segredo-webhook"));
        registerUrls(url());
    }
    void cleanup()
    {
        // The reverse of init(): db goes before tdb, which supplied its connection and owns the
        // database behind it.
        endpoint.reset();
        db.reset();
        tdb.reset();
    }

    // Dataset-to-JSON ------------------------------------------------------------------

    void rowToObjectNamesAndValueForms()
    {
        Query q;
        // One column for each kind of value, with its null where that differs. Null text becomes
        // "", a null number 0, a null timestamp null and null bytes []. The bytes 00 ff 10 become
        // the numbers 0, 255 and 16, and column names come out in lower case.
        q.setSql(QStringLiteral(
            "SELECT 'Boi \"gordo\" ação'::text AS \"TEXTO\", NULL::text AS \"VAZIO\", 12::numeric AS \"NUM\","
            " 2.5::float8 AS \"FRAC\", NULL::numeric AS \"NULO\", timestamp '2026-12-16 08:05:09' AS "
            "\"QUANDO\","
            " NULL::timestamp AS \"NUNCA\", date '2026-12-16' AS \"DIA\", true AS \"SIM\","
            " '\\x00ff10'::bytea AS \"BYTES\", NULL::bytea AS \"SEM_BYTES\""));
        q.open();
        const auto obj = rowToObject(q);
        QVERIFY(obj);
        QCOMPARE(
            QString::fromUtf8(compactText(*obj)),
            QStringLiteral(
                "{\"texto\":\"Boi \\\"gordo\\\" ação\",\"vazio\":\"\",\"num\":12,\"frac\":2.5,\"nulo\":0,"
                R"("quando":"2026-12-16 08:05:09","nunca":null,"dia":"2026-12-16","sim":true,)"
                R"("bytes":[0,255,16],"sem_bytes":[]})"));
    }

    void rowsToArrayKeepsTheCurrentRowAndEmptyGivesNothing()
    {
        Query q;
        q.setSql(QStringLiteral("SELECT g AS id FROM generate_series(1, 5) g ORDER BY g"));
        q.open();
        // Moves off the first row before the conversion: the array must still hold the five rows
        // from the start, and the position must be back at 2 afterwards.
        q.setCurrentRow(2);
        const auto arr = rowsToArray(q);
        QVERIFY(arr);
        QCOMPARE(arr->size(), size_t(5));
        QCOMPARE((*arr)[4]["id"].get<int>(), 5);
        QCOMPARE(q.currentRow(), 2);

        Query empty;
        empty.setSql(QStringLiteral("SELECT 1 AS id WHERE false"));
        empty.open();
        // An empty result gives no value at all from these two, so a caller can leave the member
        // out, as the webhook does with "itens". rowsToApiArray gives "[]" instead, as the API
        // document needs for "recebimento_pesagens".
        QVERIFY(!rowsToArray(empty));
        QVERIFY(!rowToObject(empty));
        QCOMPARE(QString::fromUtf8(compactText(rowsToApiArray(empty))), QStringLiteral("[]"));
    }

    // Webhook --------------------------------------------------------------------------

    void twoInvoicesGoAsTwoPostsLoggedUnderTheOrder()
    {
        QCOMPARE(post(QStringLiteral("10"), QStringLiteral("I")), QStringLiteral("OK"));
        const auto& got = endpoint->received();
        QCOMPARE(got.size(), 2);
        for (const auto& r : got) {
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.path, QStringLiteral("/recebimento-animais")); // one "/" though the URL ends in "/"
            QVERIFY(r.authorized);
        }
        // The posts follow the invoice ids: 301 comes first and 302 second, and the checks below
        // rely on that order.
        const Json first = parse(got[0].body), second = parse(got[1].body);
        QCOMPARE(keysOf(first), (QStringList{"documento", "operacao", "id_integracao", "dados"}));
        QCOMPARE(first["documento"].get<std::string>(), "RecebimentoAnimais");
        QCOMPARE(first["operacao"].get<std::string>(), "insert");
        QCOMPARE(first["id_integracao"].get<int>(), 301);
        QCOMPARE(second["id_integracao"].get<int>(), 302);
        const Json& d = first["dados"];
        QCOMPARE(keysOf(d),
                 (QStringList{"codigo_empresa", "tipo", "id_ordem_compra", "modelo_documento", "especie",
                              "documento", "serie", "chave_acesso", "cnpj", "cnpj_propriedade_rural",
                              "data_emissao", "data_entrada", "valor_total", "itens"}));
        QCOMPARE(d["tipo"].get<std::string>(), "B");
        // The plant stores model 5 for invoice 301 and the document carries "55"; model 2 on
        // invoice 302 becomes an empty string.
        QCOMPARE(d["modelo_documento"].get<std::string>(), "55");
        // The producer's number goes out with its punctuation, exactly as stored; it is not
        // reduced to digits as the company's number is in the API document.
        QCOMPARE(d["cnpj"].get<std::string>(), "123.456.789-09");
        QCOMPARE(d["cnpj_propriedade_rural"].get<std::string>(), "98765432000111");
        QCOMPARE(d["data_emissao"].get<std::string>(), "2026-12-14 00:00:00");
        QCOMPARE(d["itens"].size(), size_t(2));
        // Item 3012 has quantity 3 and value 10000, so the unit price is 10000 / 3 rounded to
        // 3333.33. Its species has no material in the plant, which gives the empty product code.
        QCOMPARE(QString::fromUtf8(compactText(d["itens"][1])),
                 QStringLiteral(
                     R"({"codigo_produto":"","quantidade":3,"valor_unitario":3333.33,"valor_total":10000})"));
        // The invoice without property, with model 2 and without items.
        const Json& d2 = second["dados"];
        QCOMPARE(d2["tipo"].get<std::string>(), "N");
        QCOMPARE(d2["cnpj_propriedade_rural"].get<std::string>(), "");
        QCOMPARE(d2["modelo_documento"].get<std::string>(), "");
        QCOMPARE(d2["chave_acesso"].get<std::string>(), "");
        // A missing date is sent as null, while the missing texts above are sent as empty strings.
        QVERIFY(d2["data_entrada"].is_null());
        QVERIFY(!d2.contains("itens"));

        // Both rows carry the order number as their key, not the invoice id, and neither is left
        // to be resolved.
        QCOMPARE(logCount(QStringLiteral(
                     "chave = '10' AND identificador = 'INCLUSÃO' AND situacao = 'Integração Concluida'"
                     " AND resolve_integracao = 0")),
                 2);
        QCOMPARE(
            tdb->scalar(
                "SELECT ultima_mensagem FROM tulka_mat.integracao_recurso WHERE id_integracao_recurso = 4"),
            QStringLiteral("Integração OK"));
        // No credential is written anywhere in the log.
        QCOMPARE(
            logCount(QStringLiteral("concat(json_envio, json_retorno, mensagem_retorno) LIKE '%segredo%'")),
            0);
    }

    void reopeningSendsDeleteByPostAndLogsExclusao()
    {
        // Order 30 is on the line in contingency, and the webhook is still sent: contingency holds
        // back the API calls, not these.
        QCOMPARE(post(QStringLiteral("30"), QStringLiteral("D")), QStringLiteral("OK"));
        QCOMPARE(endpoint->received().size(), 1);
        QCOMPARE(endpoint->received()[0].method, QByteArray("POST"));
        QCOMPARE(parse(endpoint->received()[0].body)["operacao"].get<std::string>(), "delete");
        QCOMPARE(logScalar("identificador", "chave = '30'"), QStringLiteral("EXCLUSÃO"));
    }

    void answersAndTheirLogRows_data()
    {
        QTest::addColumn<QString>("answerSpec");
        // What the caller gets back. The three columns after it are what the log row must hold for
        // the same answer, and the two often differ.
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("jsonRetorno");
        QTest::addColumn<QString>("mensagem");
        const QString foraDoPadrao =
            QStringLiteral("Atenção Json fora do padrão esperado pelo Quendral ERP! Campos esperados: "
                           "status e message, por favor verifique!");
        // The service wrote "mensagem"; the log holds the answer with the member renamed to
        // "message". The caller gets plain "OK" because post() passes "N".
        QTest::newRow("portuguese member") << R"(text:{"status":"OK","mensagem":"gravado"})"
                                           << "OK"
                                           << "Integração Concluida"
                                           << R"({"status":"OK","message":"gravado"})"
                                           << R"({"status":"OK","message":"gravado"})";
        // Valid JSON without the expected members counts as pending on the client's side. The log
        // keeps the answer as it came, and the explanation goes to the message column.
        QTest::newRow("no status") << R"(text:{"ok":true})" << foraDoPadrao << "Integração Pendente (Cliente)"
                                   << R"({"ok":true})" << foraDoPadrao;
        // The caller gets just the message to show, while the log keeps the whole document with
        // its code and status.
        QTest::newRow("refusal") << "status:Nota duplicada"
                                 << "Nota duplicada"
                                 << "Integração Pendente (Cliente)"
                                 << R"({"errorCode":"404","status":"Erro","message":"Nota duplicada"})"
                                 << R"({"errorCode":"404","status":"Erro","message":"Nota duplicada"})";
        // A 5xx is pending on the server's side, where the 3xx and 4xx rows below are pending on
        // the client's. The body is quoted in the message, but json_retorno stays empty.
        QTest::newRow("server error") << "error:500:banco fora"
                                      << "HTTP 500 Internal Server Error: banco fora"
                                      << "Integração Pendente (Servidor)"
                                      << ""
                                      << "HTTP 500 Internal Server Error: banco fora";
        // The status is what tells the user what to check; a redirect is never followed.
        QTest::newRow("redirect") << "error:302"
                                  << "HTTP 302 Found"
                                  << "Integração Pendente (Cliente)"
                                  << ""
                                  << "HTTP 302 Found";
        // The service sent no body, so the text is made on this side: json_retorno stays empty and
        // the built document appears in the result and in the message column.
        QTest::newRow("forbidden, empty")
            << "error:403"
            << R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})"
            << "Integração Pendente (Cliente)"
            << ""
            << R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})";
    }
    void answersAndTheirLogRows()
    {
        QFETCH(QString, answerSpec);
        QFETCH(QString, result);
        QFETCH(QString, situacao);
        QFETCH(QString, jsonRetorno);
        QFETCH(QString, mensagem);
        // Order 30 has a single invoice, so the call makes one log row and the lookups by key
        // below cannot hit another invoice's row.
        endpoint->setDefaultAnswer(answer(answerSpec));
        QCOMPARE(post(QStringLiteral("30"), QStringLiteral("I")), result);
        QCOMPARE(logScalar("situacao", "chave = '30'"), situacao);
        QCOMPARE(logScalar("json_retorno", "chave = '30'"), jsonRetorno);
        QCOMPARE(logScalar("mensagem_retorno", "chave = '30'"), mensagem);
    }

    void aBrokenAnswerIsLoggedPendingAndReported()
    {
        endpoint->setDefaultAnswer(answer(QStringLiteral("broken")));
        const QString r = post(QStringLiteral("30"), QStringLiteral("I"));
        // Just the start of the text is fixed here. What matters next is that the row stays marked
        // as still to be resolved.
        QVERIFY2(r.startsWith(QStringLiteral("Falha na comunicação")), qPrintable(r));
        QCOMPARE(logScalar("resolve_integracao", "chave = '30'"), QStringLiteral("1"));
    }

    void refusedConnectionIsLoggedWithItsOwnWords()
    {
        // Listening and closing again yields a port that was free a moment ago and has nobody
        // behind it, so the connection is refused at once instead of timing out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        registerUrls(QStringLiteral("http://127.0.0.1:%1").arg(port));
        const QString r = post(QStringLiteral("30"), QStringLiteral("I"));
        QVERIFY2(r.startsWith(QStringLiteral("Conexão recusada por 127.0.0.1:")), qPrintable(r));
        QCOMPARE(logScalar("situacao", "chave = '30'"),
                 QStringLiteral("Conexão Recusada (Servidor não está online)"));
        // The resource's last message changes too: with nobody reached it must say that there was
        // no integration, unlike the "Integração OK" of a completed call.
        QCOMPARE(
            tdb->scalar(
                "SELECT ultima_mensagem FROM tulka_mat.integracao_recurso WHERE id_integracao_recurso = 4"),
            QStringLiteral("Não Houve Integração"));
    }

    // Each new attempt for the same order takes over from the one before. After three failures,
    // row 1 points to row 2 and row 2 to row 3, both with resolve_integracao 0. Row 3 alone stays
    // at 1 and points nowhere, so a replay has one call to make, not three.
    void threeFailuresLeaveTwoSupersededAndOnePending()
    {
        endpoint->setDefaultAnswer(answer(QStringLiteral("error:500")));
        for (int i = 0; i < 3; ++i)
            QVERIFY(post(QStringLiteral("30"), QStringLiteral("I")) != QStringLiteral("OK"));
        const PgResult r = db->exec(QStringLiteral("SELECT id_integracao_log, resolve_integracao, "
                                                   "id_resolve_integracao FROM tulka_mat.integracao_log"
                                                   " WHERE chave = '30' ORDER BY id_integracao_log"));
        // Borrowed from r, which keeps ownership; it is valid as long as r lives.
        pg_result* res = r.get();
        QCOMPARE(PQntuples(res), 3);
        QCOMPARE(QString(PQgetvalue(res, 0, 1)), QStringLiteral("0"));
        QCOMPARE(QString(PQgetvalue(res, 0, 2)), QString(PQgetvalue(res, 1, 0)));
        QCOMPARE(QString(PQgetvalue(res, 1, 1)), QStringLiteral("0"));
        QCOMPARE(QString(PQgetvalue(res, 1, 2)), QString(PQgetvalue(res, 2, 0)));
        QCOMPARE(QString(PQgetvalue(res, 2, 1)), QStringLiteral("1"));
        QVERIFY(PQgetisnull(res, 2, 2));
    }

    void wrongCredentialsShowTheStatus()
    {
        endpoint->setCredentials(QStringLiteral("tulka"), QStringLiteral("outra-senha"));
        QVERIFY2(post(QStringLiteral("30"), QStringLiteral("I")).startsWith(QStringLiteral("HTTP 401 Unauthorized: ")),
                 qPrintable(post(QStringLiteral("30"), QStringLiteral("I"))));
        tQuendralApi api(*db);
        // The same refusal reaches the caller in two ways: the webhook returns it as text, while
        // the API raises it as a DbError, with the resource's path in front and " - " before the
        // detail.
        const QString message = messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tDelete); });
        QVERIFY2(message.startsWith(QStringLiteral("Erro na requisição/recebimento: HTTP 401 Unauthorized - ")),
                 qPrintable(message));
    }

    void anInvoiceRefusedIsNotHiddenByALaterOneAccepted()
    {
        // The queued answer serves the first request, and later requests fall back to the default
        // one. Invoice 301 is therefore refused and 302 accepted.
        endpoint->queueAnswer(answer(QStringLiteral("error:500:primeira recusada")));
        QCOMPARE(post(QStringLiteral("10"), QStringLiteral("I")),
                 QStringLiteral("HTTP 500 Internal Server Error: primeira recusada"));
        // Two requests show that the loop goes on after a refusal. The result still reports the
        // first invoice's error.
        QCOMPARE(endpoint->received().size(), 2);
    }

    void withoutInvoicesOrResourceNothingIsSent()
    {
        // An order without invoices is reported as a problem, but nothing is sent or logged for
        // it.
        QCOMPARE(post(QStringLiteral("50"), QStringLiteral("I")),
                 QStringLiteral("Não foi encontrado nenhuma nota fiscal para o recebimento 50"));
        // Without its resource row the webhook counts as not in use: the caller gets "OK" and the
        // log stays empty.
        tdb->exec("DELETE FROM tulka_mat.integracao_recurso WHERE id_integracao_recurso = 4");
        QCOMPARE(post(QStringLiteral("10"), QStringLiteral("I")), QStringLiteral("OK"));
        QCOMPARE(endpoint->received().size(), 0);
        QCOMPARE(logCount(), 0);
    }

    // Integration API ------------------------------------------------------------------

    void apiSendsTheReceiptWithItsArrays()
    {
        // init() set the webhook's password. The API sends its own, and the endpoint must know it
        // for the `authorized` check below to mean anything.
        endpoint->setCredentials(QStringLiteral("tulka"), QStringLiteral("segredo-api"));
        tQuendralApi api(*db);
        const TResultado r = api.integrarRecebimentoGado(10, tOperacao::tInsere);
        QVERIFY(r.result);
        QCOMPARE(endpoint->received().size(), 1);
        const auto& got = endpoint->received()[0];
        QCOMPARE(got.method, QByteArray("PUT"));
        QCOMPARE(got.path, QStringLiteral("/recebimento"));
        QVERIFY(got.authorized);
        // Checked on the raw bytes, because parsing would hide the layout: the API body has CRLF
        // line ends and an indent of two spaces.
        QVERIFY(got.body.contains("\r\n  \"cnpj\":[\r\n"));
        const Json doc = parse(got.body);
        QCOMPARE(keysOf(doc),
                 (QStringList{"cnpj", "recebimento", "recebimento_item", "recebimento_curral",
                              "recebimento_pesagens", "recebimento_npr", "recebimento_npr_item"}));
        // The plant stores the company's number with dots, slash and dash; the API document
        // carries its digits alone.
        QCOMPARE(doc["cnpj"][0]["cnpj"].get<std::string>(), "12345678000190");
        QCOMPARE(doc["recebimento"].size(), size_t(2));
        QCOMPARE(doc["recebimento"][0]["observacao"].get<std::string>(), "Carga \"boa\"");
        QCOMPARE(doc["recebimento"][0]["km_recebimento"].get<double>(), 120.5);
        QCOMPARE(doc["recebimento"][0]["data_abate"].get<std::string>(), "2026-12-16 00:00:00");
        QVERIFY(!doc["recebimento"][1].contains("observacao")); // null columns are absent
        QVERIFY(!doc["recebimento"][1].contains("id_pesagem_gado"));
        QCOMPARE(doc["recebimento_curral"][0]["numero_curral"].get<int>(), 12);
        // Order 10 has two receipts but one weighing: receipt 102 was not weighed and adds no
        // entry.
        QCOMPARE(doc["recebimento_pesagens"].size(), size_t(1));
        // Both items belong to invoice 301; invoice 302 has none and adds nothing here.
        QCOMPARE(doc["recebimento_npr_item"].size(), size_t(2));
        QCOMPARE(logScalar("situacao", "chave = '10'"), QStringLiteral("Executada"));
        QCOMPARE(logScalar("identificador", "chave = '10'"),
                 QStringLiteral("enviarRecebimento (Ordem Compra Gado)"));
        // An on-line call belongs to no contingency period, which the log writes as 0 rather than
        // null.
        QCOMPARE(logScalar("id_quendralapi_contingencia", "chave = '10'"), QStringLiteral("0"));
    }

    void apiDeletesByPostWithTheIntegrationId()
    {
        tQuendralApi api(*db);
        endpoint->setCredentials({}, {});
        api.integrarRecebimentoGado(10, tOperacao::tDelete);
        QCOMPARE(endpoint->received().size(), 1);
        QCOMPARE(endpoint->received()[0].method, QByteArray("POST"));
        // The body names the order by its integration id, 5510, while the log keys the row by the
        // order's own number, 10. Mixing the two would address a different order on the other
        // side.
        QCOMPARE(endpoint->received()[0].body, QByteArray("{\r\n  \"id_ordem_compra_gado\":5510\r\n}"));
        QCOMPARE(logScalar("identificador", "chave = '10'"),
                 QStringLiteral("excluirRecebimento (Ordem Compra Gado)"));
    }

    void aLineWithoutTheApiSendsAndLogsNothing()
    {
        tQuendralApi api(*db);
        api.integrarRecebimentoGado(20, tOperacao::tInsere);
        QCOMPARE(endpoint->received().size(), 0);
        QCOMPARE(logCount(), 0);
    }

    void contingencyLogsOfflineWithTheOpenPeriod()
    {
        tQuendralApi api(*db);
        const TResultado r = api.integrarRecebimentoGado(30, tOperacao::tInsere);
        // Success although nothing was sent: in contingency, writing the Offline row is the whole
        // job, and the row holds the document that would have gone out.
        QVERIFY(r.result);
        QCOMPARE(endpoint->received().size(), 0);
        QCOMPARE(logScalar("situacao", "chave = '30'"), QStringLiteral("Offline"));
        QCOMPARE(logScalar("id_quendralapi_contingencia", "chave = '30'"), QStringLiteral("7"));
        QCOMPARE(logScalar("coalesce(json_retorno, '')", "chave = '30'"), QString());
        // A receipt without weighing sends an empty array.
        QCOMPARE(parse(logScalar("json_envio", "chave = '30'").toUtf8())["recebimento_pesagens"].size(),
                 size_t(0));
        // Ends every period while the line itself stays in contingency mode. With no open period
        // left, the next row carries 0.
        tdb->exec("UPDATE tulka_pcp.quendralapi_contingencia SET data_fim = LOCALTIMESTAMP(0)");
        api.integrarRecebimentoGado(30, tOperacao::tDelete);
        QCOMPARE(logScalar("id_quendralapi_contingencia", "chave = '30'"), QStringLiteral("0"));
    }

    void apiFailuresRaiseAfterLogging_data()
    {
        QTest::addColumn<QString>("answerSpec");
        QTest::addColumn<QString>("message");
        QTest::newRow("result 0") << R"(text:{"result":0,"status":"Ordem inexistente"})"
                                  << "Ordem inexistente";
        // An answer that cannot be parsed is shown to the user as it came.
        QTest::newRow("not JSON") << "text:<html>falhou</html>"
                                  << "<html>falhou</html>";
        // An empty answer has no text to show, so a fixed sentence takes its place instead of an
        // error with an empty message.
        QTest::newRow("empty") << "text:"
                               << "A QuendralAPI respondeu sem conteúdo.";
        QTest::newRow("error status") << "error:500:fora do ar"
                                      << "Erro na requisição/recebimento: HTTP 500 Internal Server Error - fora do ar";
    }
    void apiFailuresRaiseAfterLogging()
    {
        QFETCH(QString, answerSpec);
        QFETCH(QString, message);
        endpoint->setCredentials({}, {});
        endpoint->setDefaultAnswer(answer(answerSpec));
        tQuendralApi api(*db);
        // messageOf catches the exception, so the checks after it see the log as the raise left
        // it: the failed row must already be there, still waiting to be resolved.
        QCOMPARE(messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tInsere); }), message);
        QCOMPARE(logScalar("situacao", "chave = '10'"), QStringLiteral("Falha na Execução"));
        QCOMPARE(logScalar("resolve_integracao", "chave = '10'"), QStringLiteral("1"));
    }

    void missingResourceOrIntegrationId()
    {
        tQuendralApi api(*db);
        // Order 40 is on a line that uses the API but has no integration id. There is nothing to
        // name it by on the other side, so the call raises before it sends or logs.
        QCOMPARE(messageOf([&] { api.integrarRecebimentoGado(40, tOperacao::tInsere); }),
                 QStringLiteral("Ordem de Compra Integração não Informada!"));
        // The API is still registered but lacks this resource, which counts as incomplete set-up
        // and raises. The webhook, by contrast, answers "OK" when its resource is missing.
        tdb->exec("DELETE FROM tulka_mat.integracao_recurso WHERE id_integracao_recurso = 1");
        QCOMPARE(
            messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tInsere); }),
            QStringLiteral("Recurso Recebimento não parametrizado na QuendralAPI! Por forvor verifique"));
        tdb->exec("DELETE FROM tulka_mat.integracao_recurso WHERE id_integracao_api = 1;"
                  "DELETE FROM tulka_mat.integracao_api WHERE id_integracao_api = 1");
        // A new object, because `api` was built while the API was still registered. With no
        // registration at all, the integration is not in use and the call passes quietly.
        tQuendralApi semApi(*db);
        QCOMPARE(messageOf([&] { semApi.integrarRecebimentoGado(10, tOperacao::tInsere); }), QString());
        QCOMPARE(endpoint->received().size(), 0);
        QCOMPARE(logCount(), 0);
    }

    void thePasswordComesFromTheDatabaseRoutine()
    {
        // The routine answers something else than the column: the client must ask the routine.
        tdb->exec(
            "UPDATE tulka_mat.integracao_api SET senha = 'não-é-esta' WHERE id_integracao_api = 1;"
            "CREATE OR REPLACE FUNCTION pkg_integracao.senha_api(p_id_integracao_api numeric) RETURNS text"
            " LANGUAGE sql AS $$ SELECT 'segredo-api'::text $$");
        // The endpoint accepts the password that the routine returns, not the text now in the
        // column, so `authorized` can be true only if the client asked the routine.
        endpoint->setCredentials(QStringLiteral("tulka"), QStringLiteral("segredo-api"));
        tQuendralApi api(*db);
        api.integrarRecebimentoGado(10, tOperacao::tDelete);
        // value(0) gives a default entry when nothing arrived, so the check fails without reading
        // past the end of the list.
        QVERIFY(endpoint->received().value(0).authorized);
    }

    // Closing, rollback and replay -----------------------------------------------------

    void aFailedClosingRollsBackButItsLogStays()
    {
        // Installs the factories behind makeReceivingApi and makeReceivingWebhook. They outlive
        // this object, so the end of the test clears them again.
        installReceivingIntegrations();
        endpoint->setCredentials({}, {});
        endpoint->queueAnswer(answer(QStringLiteral("ok")));             // the API
        endpoint->queueAnswer(answer(QStringLiteral("error:500:caiu"))); // first invoice
        {
            // The closing and both integrations run inside this one transaction, as in a real
            // closing that fails at its last step. The rollback must undo the closing but leave
            // the log rows, which are written through a connection of their own.
            Transaction tr(*db);
            db->exec(
                QStringLiteral("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc($1::numeric, 'F')"),
                {10.0});
            makeReceivingApi(*db)->integrarRecebimentoGado(10, tOperacao::tInsere);
            const QString r = makeReceivingWebhook(*db)->Post_RecebimentoAnimais(
                QStringLiteral("10"), QStringLiteral("I"), QStringLiteral("N"));
            QCOMPARE(r, QStringLiteral("HTTP 500 Internal Server Error: caiu"));
            tr.rollback();
        }
        // The order is back in the state the plant gave it, and the next check finds no receipt
        // with a closing date.
        QCOMPARE(
            tdb->scalar("SELECT situacao FROM tulka_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 10"),
            QStringLiteral("AP"));
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_pec.recebimento_gado WHERE id_ordem_compra_gado = 10"
                             " AND data_fechamento IS NOT NULL"),
                 QStringLiteral("0"));
        // The API call did succeed before the rollback, and the log must go on saying so: the
        // service has the document even though the closing was undone.
        QCOMPARE(logCount(QStringLiteral("id_integracao_recurso = 1 AND situacao = 'Executada'")), 1);
        // Both invoices are logged under the order; the refused one keeps its reason.
        QCOMPARE(logCount(QStringLiteral(
                     "id_integracao_recurso = 4 AND situacao = 'Integração Pendente (Servidor)'"
                     " AND mensagem_retorno = 'HTTP 500 Internal Server Error: caiu'")),
                 1);
        setReceivingApiFactory({});
        setReceivingWebhookFactory({});
    }

    void aReplayAfterTheEndpointComesBackIsResolved()
    {
        // The order's receipts are closed, and the API could not be told: the call waits in the log.
        tdb->exec("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(10, 'F')");
        endpoint->setCredentials({}, {});
        endpoint->setDefaultAnswer(answer(QStringLiteral("error:503:manutenção")));
        {
            tQuendralApi api(*db);
            // The 503 raises, and the non-empty message proves it. Its object is gone before the
            // replay, so the replay can rely just on what the log holds.
            QVERIFY(!messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tInsere); }).isEmpty());
        }
        // The id travels as a double, which holds whole numbers exactly up to 2^53; qint64 turns
        // it back into digits for the SQL below.
        const double pendente =
            logScalar("id_integracao_log", "chave = '10' AND resolve_integracao = 1").toDouble();
        QVERIFY(pendente > 0);
        endpoint->setDefaultAnswer(answer(QStringLiteral("ok")));
        tQuendralApi api(*db);
        // Takes the id of the waiting row and makes that call again.
        const TResultado r = api.resolverIntegracao(pendente);
        QVERIFY(r.result);
        QCOMPARE(r.situacaoIntegracao, QStringLiteral("Resolvido"));
        QCOMPARE(logScalar("situacao", "chave = '10'"), QStringLiteral("Resolvido"));
        // The row that was waiting must no longer be pending, or the same call could be replayed a
        // second time.
        QCOMPARE(
            tdb->scalar(
                QStringLiteral(
                    "SELECT resolve_integracao FROM tulka_mat.integracao_log WHERE id_integracao_log = %1")
                    .arg(qint64(pendente))),
            QStringLiteral("0"));
        // The refused call and its replay, and nothing besides.
        QCOMPARE(endpoint->received().size(), 2);
    }

    // The log comes first --------------------------------------------------------------

    void theCallsRowIsInTheLogBeforeTheCallLeaves()
    {
        endpoint->setCredentials({}, {});
        QStringList seen;
        // Runs when a request reaches the endpoint, before the client has its answer. The query
        // goes through tdb's connection, which sees committed rows only, so finding the row proves
        // that it was committed before the call left. string_agg lists every pending row, so an
        // earlier call left open would show up as a second "Enviando".
        connect(endpoint.get(), &IntegrationEndpoint::requestReceived, this, [&](const tulka::endpoint::Received& r) {
            seen << r.path + u' ' +
                        tdb->scalar(QStringLiteral("SELECT string_agg(situacao, ',') FROM tulka_mat.integracao_log"
                                                   " WHERE resolve_integracao = 1"));
        });
        tQuendralApi api(*db);
        api.integrarRecebimentoGado(10, tOperacao::tInsere);
        QCOMPARE(post(QStringLiteral("10"), QStringLiteral("I")), QStringLiteral("OK"));
        // Each request found its own row waiting for it, and only its own.
        QCOMPARE(seen, (QStringList{"/recebimento Enviando", "/recebimento-animais Enviando",
                                    "/recebimento-animais Enviando"}));
        QCOMPARE(logCount(QStringLiteral("situacao = 'Enviando' OR resolve_integracao = 1")), 0);
        // One API call and two invoices make three rows: the outcome is written into the waiting
        // row and not added as a new one.
        QCOMPARE(logCount(), 3);
    }

    void aLogConnectionLostBeforeItsRowIsOpenedAgainAndTheCallIsLogged()
    {
        // The main connection, and so the log's, reach the server through a line that is
        // cut as the call's row is about to be written.
        CuttingProxy network;
        Database viaRede(QStringLiteral("ViaRede"));
        // libpq takes a host that starts with a slash as the directory of a Unix socket, so the
        // proxy's directory goes where a host name would.
        viaRede.setParams({QStringLiteral("HOST=") + network.socketDir(), QStringLiteral("PORT=") + TestDatabase::port(),
                           QStringLiteral("DATABASE NAME=") + tdb->name(), QStringLiteral("USER NAME=postgres")});
        endpoint->setCredentials({}, {});
        tQuendralApi api(viaRede);
        // The cut comes when the statement that names this package is about to pass. The server
        // has not received it yet, so repeating it on a new connection cannot write the row twice.
        network.cutAt("pkg_integracao_log", CuttingProxy::Cut::BeforeSending);
        QVERIFY(api.integrarRecebimentoGado(10, tOperacao::tInsere).result);
        // Without this check the test would also pass if the cut had never happened.
        QVERIFY(network.hasCut());
        QCOMPARE(endpoint->received().size(), 1);
        QCOMPARE(logCount(QStringLiteral("chave = '10' AND situacao = 'Executada' AND resolve_integracao = 0")), 1);
        // Together with the line above: exactly one row, so the retry neither lost the call nor
        // logged it twice.
        QCOMPARE(logCount(), 1);
    }

    // Answers that are too long ---------------------------------------------------------

    void aHugeAnswerIsRefusedUnreadWhileTheWindowsPaint_data()
    {
        QTest::addColumn<QString>("answerSpec");
        // With no size announced, the limit can be noticed only by counting what arrives; in the
        // other row the header alone is enough to refuse.
        QTest::newRow("without its size") << "big:100000000";
        QTest::newRow("with its size") << "big:100000000:tamanho";
    }
    void aHugeAnswerIsRefusedUnreadWhileTheWindowsPaint()
    {
        QFETCH(QString, answerSpec);
        endpoint->setCredentials({}, {});
        endpoint->setDefaultAnswer(answer(answerSpec));
        PaintCounter window;
        // Painting starts once the window is exposed; counting before that would mix start-up with
        // the call.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const double before = peakMemoryMb();
        const int paintsBefore = window.paints;
        QElapsedTimer t;
        t.start();
        tQuendralApi api(*db);
        const QString message = messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tInsere); });
        QVERIFY2(message.contains(QStringLiteral("passa do limite de")), qPrintable(message));
        // Compares peaks, so a large buffer that was taken and freed again during the call would
        // still be seen.
        QVERIFY2(peakMemoryMb() - before < 100, qPrintable(QString::number(peakMemoryMb() - before)));
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(window.paints >= paintsBefore);
        // Neither the log nor the message holds the answer.
        QVERIFY(logScalar("length(concat(json_retorno, mensagem_retorno))", "chave = '10'").toInt() < 4000);
        QCOMPARE(logScalar("resolve_integracao", "chave = '10'"), QStringLiteral("1"));
        // A slower one keeps the windows painting while it comes.
        endpoint->setDefaultAnswer(answer(QStringLiteral("big:100000000@400")));
        const int paintsThen = window.paints;
        // The message was checked above; here messageOf just catches the exception so that the
        // paints can be counted. PaintCounter asks for a repaint every 20 ms, and an event loop
        // blocked by the wait would add none.
        messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tInsere); });
        QVERIFY2(window.paints > paintsThen + 3, qPrintable(QString::number(window.paints - paintsThen)));
    }

    void aLongAnswerIsKeptWholeButShownCut()
    {
        endpoint->setCredentials({}, {});
        Answer longa;
        longa.kind = Answer::Kind::Text;
        // Not JSON, so it takes the path on which the answer itself becomes the message. That
        // makes the shortening visible.
        longa.text = QString(300000, u'x');
        endpoint->setDefaultAnswer(longa);
        tQuendralApi api(*db);
        const QString message = messageOf([&] { api.integrarRecebimentoGado(10, tOperacao::tInsere); });
        QVERIFY2(message.size() < 2200 && message.contains(QStringLiteral("cortado")), qPrintable(message.right(80)));
        // The three places differ on purpose: json_retorno keeps all 300000 characters, while the
        // raised message and mensagem_retorno are cut to under 2200.
        QCOMPARE(logScalar("length(json_retorno)", "chave = '10'"), QStringLiteral("300000"));
        QVERIFY(logScalar("length(mensagem_retorno)", "chave = '10'").toInt() < 2200);
    }

    // Transport ------------------------------------------------------------------------

    void httpsNeedsTheCertificateToBeTrusted()
    {
        QTemporaryDir dir;
        // The client connects by address, so the certificate must name the address itself. The
        // second one names a host only and can never match, even when it is trusted.
        const auto cert = tulka::test::TestCertificate::make(dir, QStringLiteral("proprio"),
                                                             QStringLiteral("IP:127.0.0.1"));
        const auto other = tulka::test::TestCertificate::make(dir, QStringLiteral("outro"),
                                                              QStringLiteral("DNS:outro.invalid"));
        if (cert.cert.isEmpty() || other.cert.isEmpty())
            QSKIP("openssl is not installed");
        // A new endpoint has a new port, and here a new scheme as well, so the URLs are registered
        // again after listenTls.
        endpoint = std::make_unique<IntegrationEndpoint>();
        QVERIFY2(endpoint->listenTls(cert.cert, cert.key), qPrintable(endpoint->errorString()));
        registerUrls(url(QStringLiteral("https")));
        const QString refused = post(QStringLiteral("30"), QStringLiteral("I"));
        QVERIFY2(refused.startsWith(QStringLiteral("Certificado de https://127.0.0.1:")),
                 qPrintable(refused));
        // The handshake fails before any HTTP is written, so neither the credentials nor the
        // document has left.
        QCOMPARE(endpoint->received().size(), 0);

        // The certificate signed itself, so naming it as the authority is enough to trust it. The
        // next call must pick up the changed file by itself, without a restart.
        writeSettings(QStringLiteral("ca_file=%1\n").arg(cert.cert));
        QCOMPARE(post(QStringLiteral("30"), QStringLiteral("I")), QStringLiteral("OK"));
        tQuendralApi api(*db);
        QVERIFY(api.integrarRecebimentoGado(10, tOperacao::tDelete).result);
        // One webhook post and one API call: both clients honour the same ca_file setting.
        QCOMPARE(endpoint->received().size(), 2);

        // Trusted, but issued for another name: still refused.
        endpoint = std::make_unique<IntegrationEndpoint>();
        QVERIFY(endpoint->listenTls(other.cert, other.key));
        registerUrls(url(QStringLiteral("https")));
        // Trust is settled here, so the name is the one thing left that can refuse the connection.
        writeSettings(QStringLiteral("ca_file=%1\n").arg(other.cert));
        const QString wrongName = post(QStringLiteral("30"), QStringLiteral("I"));
        QVERIFY2(wrongName.startsWith(QStringLiteral("Certificado de https://127.0.0.1:")),
                 qPrintable(wrongName));
        QCOMPARE(endpoint->received().size(), 0);
    }

    // A session keeps one log connection and one kept-alive connection to the service,
    // whatever the number of calls and documents.
    void aSessionKeepsItsLogConnectionAndItsServiceConnection()
    {
        endpoint->setCredentials({}, {});
        // The objects are temporaries that die with each statement. The connections must therefore
        // be kept somewhere that outlives them, or every call would open new ones.
        tQuendralApi(*db).integrarRecebimentoGado(10, tOperacao::tInsere);
        QCOMPARE(post(QStringLiteral("10"), QStringLiteral("I")), QStringLiteral("OK"));
        tQuendralApi(*db).integrarRecebimentoGado(10, tOperacao::tDelete);
        // One API insert, two invoices and one API delete: four requests over a single accepted
        // connection.
        QCOMPARE(endpoint->received().size(), 4);
        QCOMPARE(endpoint->connectionsAccepted(), 1);
        // pg_stat_activity covers the whole server, so the database name keeps out log connections
        // opened for other databases.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity"
                                            " WHERE application_name = 'tulka-integracao-log' AND datname = current_database()")),
                 QStringLiteral("1"));
    }

    // The requests carry the service's credentials: they go through the proxy the settings
    // name, never through one the environment suggests, and loopback always goes direct.
    void credentialsGoOnlyThroughTheProxyTheSettingsName()
    {
        QTcpServer proxy;
        QVERIFY(proxy.listen(QHostAddress::LocalHost));
        QByteArray asked;
        connect(&proxy, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = proxy.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [&asked, s] {
                asked += s->readAll();
                if (asked.contains("\r\n\r\n")) {
                    s->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    s->disconnectFromHost();
                }
            });
        });
        const QByteArray proxyUrl = "http://127.0.0.1:" + QByteArray::number(proxy.serverPort());
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "all_proxy"})
            qputenv(name, proxyUrl);
        // A failed check returns from the test at once; the guard still clears the variables,
        // which would otherwise reach the tests that follow.
        const auto unset = qScopeGuard([] {
            for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "all_proxy"})
                qunsetenv(name);
        });
        HttpConnections network;
        HttpSettings settings;
        settings.connectTimeoutMs = 3000;
        settings.readTimeoutMs = 3000;
        settings.indicatorDelayMs = -1;
        HttpRequest outside;
        outside.method = "PUT";
        // The .invalid ending is reserved and never resolves, so a direct attempt fails at the
        // name lookup without reaching any machine.
        outside.url = QUrl(QStringLiteral("http://api.tulka.invalid:8080/recebimento"));
        outside.user = QStringLiteral("tulka");
        outside.password = QStringLiteral("segredo-webhook");
        // The same method and credentials; just the address changes, so that alone decides which
        // way the request goes.
        HttpRequest local = outside;
        local.url = QUrl(url() + QStringLiteral("/recebimento"));

        // No proxy in the settings: the environment's is not followed (the name is looked up here).
        QVERIFY(sendHttp(network, outside, settings).transportFailure);
        QVERIFY2(asked.isEmpty(), asked.constData());

        // A proxy in the settings: the outside host goes through it, loopback still direct.
        settings.proxy = QUrl(QString::fromLatin1(proxyUrl));
        QVERIFY(sendHttp(network, local, settings).isSuccess());
        QVERIFY2(asked.isEmpty(), asked.constData());
        QCOMPARE(endpoint->received().size(), 1);
        QCOMPARE(sendHttp(network, outside, settings).status, 502);
        // A proxied HTTP request names the full URL in its first line, where a direct one would
        // give just the path.
        QVERIFY2(asked.startsWith("PUT http://api.tulka.invalid:8080/recebimento"), asked.constData());

        // Listed in no_proxy: direct again.
        asked.clear();
        // An entry with a leading dot covers the hosts below that name, here api.tulka.invalid.
        settings.noProxy = {QStringLiteral(".invalid")};
        // Direct again means failing at the name lookup, as in the first case, with nothing
        // recorded by the proxy.
        QVERIFY(sendHttp(network, outside, settings).transportFailure);
        QVERIFY2(asked.isEmpty(), asked.constData());
    }

    void waitingKeepsTheEventLoopRunningAndTimesOut()
    {
        // The answer is held for 600 ms, well within the 5 s read time-out that init() wrote.
        endpoint->setDefaultAnswer(answer(QStringLiteral("ok@600")));
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(50);
        QCOMPARE(post(QStringLiteral("30"), QStringLiteral("I")), QStringLiteral("OK"));
        // A timer of 50 ms can fire about 12 times in 600 ms. Asking for 5 leaves room for a slow
        // machine and still fails if the wait blocks the event loop.
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));

        // The setting is in seconds and takes fractions: 0.3 is 300 ms, far below the 3000 ms
        // after which the endpoint would answer.
        writeSettings(QStringLiteral("read_timeout=0.3\n"));
        endpoint->setDefaultAnswer(answer(QStringLiteral("ok@3000")));
        QElapsedTimer t;
        t.start();
        const QString r = post(QStringLiteral("30"), QStringLiteral("I"));
        QVERIFY2(r.startsWith(QStringLiteral("Tempo esgotado aguardando a resposta")), qPrintable(r));
        // Returning before 2500 ms shows that the time-out ended the wait, not the late answer.
        QVERIFY(t.elapsed() < 2500);
    }
};

TULKA_DATABASE_TEST_MAIN(TstIntegration)
#include "tst_integration.moc"
