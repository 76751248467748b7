// Rules of the integrations that need no server: the webhook's URL join, methods,
// log situations and error object; the API's answer reading; the readable layout.
#include "DatasetJson.h"
#include "QuendralApi.h"
#include "TConexao.h"

#include <nlohmann/json.hpp>

#include <QtTest>

using namespace tulka;

// Qt Test runs this class slot by slot: a slot ending in _data fills a table, and the slot of the
// same name without the suffix then runs once per row. Most of the rules are checked this way, as
// plain calls into the webhook functions and AvaliaRetorno whose return values are compared with
// the row. The error object and the readable layout have no table and are compared with one exact
// text each. No state is shared between slots, so a row can be added or removed without affecting
// the others.
class TstIntegrationRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void urlJoinHasExactlyOneSlash_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("expected");
        // A plain string literal is stored in a row as a QString, which is why it fits these
        // columns; the values must follow the order of the addColumn calls.
        QTest::newRow("plain") << "http://h:1"
                               << "recebimento-animais"
                               << "http://h:1/recebimento-animais";
        QTest::newRow("trailing slash") << "http://h:1/"
                                        << "recebimento-animais"
                                        << "http://h:1/recebimento-animais";
        QTest::newRow("both slashes") << "http://h:1/api/"
                                      << "/recebimento"
                                      << "http://h:1/api/recebimento";
    }
    void urlJoinHasExactlyOneSlash()
    {
        // QFETCH looks the column up by the variable's name and checks its type, so a rename must
        // be made in the _data slot too.
        QFETCH(QString, url);
        QFETCH(QString, service);
        QFETCH(QString, expected);
        QCOMPARE(webhook::joinUrl(url, service), expected);
    }

    void operationLetters_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("operacao");
        QTest::newRow("I") << "I" << QByteArray("POST") << "INCLUSÃO"
                           << "insert";
        QTest::newRow("U") << "U" << QByteArray("PUT") << "ALTERAÇÃO"
                           << "update";
        QTest::newRow("D") << "D" << QByteArray("DELETE") << "EXCLUSÃO"
                           << "delete";
        // G has no HTTP method, so the expected QByteArray is empty, yet its operation word is
        // still "update".
        QTest::newRow("G") << "G" << QByteArray() << "CONSULTA"
                           << "update";
        // An unknown letter gives an empty method, although the log word is "PATCH"; the operation
        // falls back to "update", as it does for G.
        QTest::newRow("other") << "X" << QByteArray() << "PATCH"
                               << "update";
        // The whole word "delete" in lower case must give the same three results as the letter D.
        QTest::newRow("lower case word") << "delete" << QByteArray("DELETE") << "EXCLUSÃO"
                                         << "delete";
    }
    void operationLetters()
    {
        QFETCH(QString, letter);
        QFETCH(QByteArray, method);
        QFETCH(QString, word);
        QFETCH(QString, operacao);
        // A failed QCOMPARE leaves the slot at once, so the remaining comparisons of that row are
        // not run.
        QCOMPARE(webhook::RetornaMetodo(letter), method);
        QCOMPARE(webhook::palavraLog(letter), word);
        QCOMPARE(webhook::RetornaOperacao(letter), operacao);
    }

    void logSituationByStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<int>("resolve");
        QTest::newRow("200") << 200 << "Integração Concluida"
                             << "Integração OK" << 0;
        // 200 and 299 pin both ends of the success range, the only rows that expect resolve 0.
        QTest::newRow("299") << 299 << "Integração Concluida"
                             << "Integração OK" << 0;
        QTest::newRow("300") << 300 << "Integração Pendente (Cliente)"
                             << "Integração com pendências" << 1;
        // 414 is still the client's pending case and 415 is already unknown, so the range ends
        // before the rest of the 4xx codes.
        QTest::newRow("414") << 414 << "Integração Pendente (Cliente)"
                             << "Integração com pendências" << 1;
        QTest::newRow("415") << 415 << "ERRO DESCONHECIDO"
                             << "Integração com pendências" << 1;
        QTest::newRow("500") << 500 << "Integração Pendente (Servidor)"
                             << "Integração com pendências" << 1;
        // 512 is expected as unknown, so not every number from 500 up counts as a server error.
        QTest::newRow("512") << 512 << "ERRO DESCONHECIDO"
                             << "Integração com pendências" << 1;
        // 10061 is the Windows socket code for a refused connection, not an HTTP status, and it
        // has its own last message because no integration took place.
        QTest::newRow("refused") << 10061 << "Conexão Recusada (Servidor não está online)"
                                 << "Não Houve Integração" << 1;
        QTest::newRow("199") << 199 << "ERRO DESCONHECIDO"
                             << "Integração com pendências" << 1;
    }
    void logSituationByStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, situacao);
        QFETCH(QString, ultima);
        QFETCH(int, resolve);
        const auto s = webhook::situacaoDoStatus(status);
        QCOMPARE(s.situacao, situacao);
        QCOMPARE(s.ultimaMensagem, ultima);
        QCOMPARE(s.resolveIntegracao, resolve);
    }

    void errorObjectHasThreeStrings()
    {
        // The comparison is on text, so member order, the lack of spaces and errorCode being a
        // string all count. The quotes around x must come out escaped, while the accented letters
        // stay as they are.
        QCOMPARE(webhook::RetornaJsonErro(QStringLiteral("Ação \"x\"")),
                 QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Ação \\\"x\\\"\"}"));
    }

    void apiAnswerReading_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("resolve");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("result 1") << R"({"result":1,"status":"Gravado"})" << false << false << true
                                  << "Gravado"
                                  << "Executada";
        // Same answer as the row above; with resolve true only the situation changes, from
        // "Executada" to "Resolvido".
        QTest::newRow("result 1 replay")
            << R"({"result":1,"status":"Gravado"})" << true << false << true << "Gravado"
            << "Resolvido";
        QTest::newRow("result 0") << R"({"result":0,"status":"Ordem inexistente"})" << false << false << false
                                  << "Ordem inexistente"
                                  << "Falha na Execução";
        QTest::newRow("empty") << "" << false << false << false << ""
                               << "Falha na Execução";
        QTest::newRow("not JSON") << "<html>erro</html>" << false << false << false << "<html>erro</html>"
                                  << "Falha na Execução";
        // Valid JSON without "result" counts as a failure, and the message is the whole answer
        // rather than the "OK" in its status.
        QTest::newRow("no result") << R"({"status":"OK"})" << false << false << false << R"({"status":"OK"})"
                                   << "Falha na Execução";
        QTest::newRow("request failed") << "Erro na requisição/recebimentoConexão recusada" << false << false
                                        << false << "Erro na requisição/recebimentoConexão recusada"
                                        << "Falha na Execução";
        // The empty answer that fails online succeeds here, so the mode decides the outcome, not
        // the text.
        QTest::newRow("offline") << "" << false << true << true << ""
                                 << "Offline";
    }
    void apiAnswerReading()
    {
        QFETCH(QString, answer);
        QFETCH(bool, resolve);
        QFETCH(bool, offline);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QFETCH(QString, situacao);
        const TResultado r = AvaliaRetorno(QStringLiteral("{}"), answer, resolve,
                                           offline ? tModoOperacao::toffline : tModoOperacao::tonline);
        QCOMPARE(r.result, result);
        QCOMPARE(r.mensagemRetorno, message);
        QCOMPARE(r.situacaoIntegracao, situacao);
        // The raw answer must come back unchanged in every case, including empty and non-JSON
        // text.
        QCOMPARE(r.jsonRetorno, answer);
    }

    void readableLayout()
    {
        Json doc = Json::object();
        // The inner braces hold one name and value pair, which nlohmann reads as an object, so
        // this is an array with one object in it.
        doc["cnpj"] = Json::array({Json{{"cnpj", "12345678000190"}}});
        doc["vazio"] = Json::array();
        doc["obj"] = Json::object();
        doc["texto"] = "São \"Paulo\"";
        doc["n"] = 1.5;
        // Members are expected in the order they were added, not alphabetically. Lines end in CRLF
        // with two spaces per level, no space follows a colon, empty containers stay on one line,
        // and nothing follows the last brace.
        const QByteArray expected = "{\r\n"
                                    "  \"cnpj\":[\r\n"
                                    "    {\r\n"
                                    "      \"cnpj\":\"12345678000190\"\r\n"
                                    "    }\r\n"
                                    "  ],\r\n"
                                    "  \"vazio\":[],\r\n"
                                    "  \"obj\":{},\r\n"
                                    "  \"texto\":\"São \\\"Paulo\\\"\",\r\n"
                                    "  \"n\":1.5\r\n"
                                    "}";
        QCOMPARE(readableText(doc), expected);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstIntegrationRules)
#include "tst_integration_rules.moc"
