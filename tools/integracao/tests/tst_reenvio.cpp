// The administrator's replay of the integration API's log, against the private
// database and the local endpoint: what it lists, what it refuses, what it replays,
// and the exit codes a scheduler reads.
#include "Database.h"
#include "IntegrationEndpoint.h"
#include "IntegrationPlant.h"
#include "QuendralApi.h"
#include "ReceivingNotifications.h"
#include "Reenvio.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QProcess>
#include <array>
#include <QSignalSpy>
#include <QtTest>

using namespace tulka;
using namespace tulka::integracao;
using tulka::endpoint::Answer;
using tulka::endpoint::IntegrationEndpoint;
using tulka::test::TestDatabase;

// Each test starts from one call logged off-line and still pending, then checks both the log table
// and what the endpoint received. Some tests call the functions directly, others run the built
// command to see its output and exit code. The class is declared in a .cpp, so its Q_OBJECT needs
// the .moc include at the end.
class TstReenvio : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    // Works over the handle of `tdb`, so it has to go before `tdb` does.
    std::unique_ptr<Database> db;
    std::unique_ptr<IntegrationEndpoint> endpoint;

    // Runs the command while this process keeps serving the endpoint.
    int run(const QStringList& args, QString* output = nullptr)
    {
        // The child process calls the endpoint living in this process, so waiting must keep the
        // event loop turning. A blocking waitForFinished() would leave the child without an
        // answer.
        QProcess p;
        // Refusals go to stderr; merging the channels lets a test search them together with the
        // normal output.
        p.setProcessChannelMode(QProcess::MergedChannels);
        QSignalSpy done(&p, &QProcess::finished);
        p.start(QStringLiteral(TULKA_INTEGRACAO_BIN),
                QStringList{QStringLiteral("--host"), TestDatabase::socketDir(), QStringLiteral("--porta"),
                            TestDatabase::port(), QStringLiteral("--banco"), tdb->name(),
                            QStringLiteral("--usuario"), QStringLiteral("postgres")} +
                    args);
        // -1 stands for no finish within 60 seconds, including a program that could not start. The
        // command itself returns 0 to 3, so it cannot be mistaken for a real code.
        if (!done.wait(60000))
            return -1;
        if (output)
            *output = QString::fromUtf8(p.readAll());
        return p.exitCode();
    }

private Q_SLOTS:
    // Qt Test runs this before every test function, so no test sees rows or requests left by
    // another.
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(QString::fromUtf8(kIntegrationPlant));
        db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        db->attachHandle(tdb->handle());
        endpoint = std::make_unique<IntegrationEndpoint>();
        // The endpoint has to be listening before its port is read: the port is only known then,
        // and the URL stored in the database is built from it.
        QVERIFY(endpoint->listen());
        tdb->exec(QStringLiteral("UPDATE tulka_mat.integracao_api SET url = 'http://127.0.0.1:%1'")
                      .arg(endpoint->port()));
        // Order 30 was closed while its line was in contingency: logged off-line in period 7.
        tdb->exec("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(30, 'F')");
        tQuendralApi(*db).integrarRecebimentoGado(30, tOperacao::tInsere);
    }
    // Runs after every test and releases in the reverse order of creation, the database last
    // because `db` uses its handle.
    void cleanup()
    {
        endpoint.reset();
        db.reset();
        tdb.reset();
    }

    // One filter finds the row, then three filters each miss it for a different reason: another
    // line, the other situation, and a period starting tomorrow.
    void listsThePendingCallsOfALine()
    {
        const auto linha3 = listar(*db, Filtro{3, {}, {}, {}});
        QCOMPARE(linha3.size(), 1);
        QCOMPARE(linha3[0].situacao, QStringLiteral("Offline"));
        QCOMPARE(linha3[0].chave, QStringLiteral("30"));
        QCOMPARE(linha3[0].contingencia, qint64(7));
        QCOMPARE(listar(*db, Filtro{1, {}, {}, {}}).size(), 0);
        QCOMPARE(listar(*db, Filtro{3, {}, {}, QStringLiteral("falha")}).size(), 0);
        QCOMPARE(listar(*db, Filtro{3, QDate::currentDate().addDays(1), {}, {}}).size(), 0);
    }

    // init() leaves period 7 without an end, so an empty list alone would not tell a refusal from
    // nothing pending; the message is checked too.
    void anOpenContingencyIsNotReplayed()
    {
        QString recusa;
        QVERIFY(daContingencia(*db, 7, &recusa).isEmpty());
        QVERIFY(recusa.contains(QStringLiteral("ainda está aberto")));
    }

    void replayingAnEndedContingencyResolvesItsCalls()
    {
        // Giving the period an end date is what lets daContingencia() return its calls instead of
        // refusing.
        tdb->exec("UPDATE tulka_pcp.quendralapi_contingencia SET data_fim = LOCALTIMESTAMP(0) WHERE "
                  "id_quendralapi_contingencia = 7");
        QString recusa;
        const auto lista = daContingencia(*db, 7, &recusa);
        QCOMPARE(lista.size(), 1);

        QList<Resultado> vistos;
        const auto anota = [&](int, int, const Pendencia&, Resultado r, const QString&) {
            vistos << r;
        };
        // The simulation comes first on purpose: it must report the call, send nothing and leave
        // the row pending, or the real replay below would have nothing to resolve.
        reenviar(*db, lista, true, anota);
        QCOMPARE(vistos, QList<Resultado>{Resultado::Simulado});
        QCOMPARE(endpoint->received().size(), 0);

        const Totais t = reenviar(*db, lista, false, anota);
        QCOMPARE(t.resolvidos, 1);
        QCOMPARE(endpoint->received().size(), 1);
        QCOMPARE(endpoint->received()[0].method, QByteArray("PUT"));
        // The outcome is looked for in the newest row, and the next check shows that no row is
        // left marked with resolve_integracao = 1.
        QCOMPARE(tdb->scalar(
                     "SELECT situacao FROM tulka_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1"),
                 QStringLiteral("Resolvido"));
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_mat.integracao_log WHERE resolve_integracao = 1"),
                 QStringLiteral("0"));
        // Replaying the same list again finds nothing left to do.
        QCOMPARE(reenviar(*db, lista, false, anota).ignorados, 1);
    }

    // Covers a call overtaken by a later change: it is settled in the log without any request
    // leaving.
    void aCallWhoseChangeWasUndoneIsSettledWithItsReasonNotSent()
    {
        // The order was reopened since (its reopening is in the log too): its closing must not
        // reach the API any more.
        tdb->exec("CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(30, 'R');"
                  "UPDATE tulka_pcp.quendralapi_contingencia SET data_fim = LOCALTIMESTAMP(0)"
                  " WHERE id_quendralapi_contingencia = 7");
        // Taken before the replay, because afterwards no row carries the pending mark and the
        // original could no longer be found this way.
        const QString pendente = tdb->scalar(
            "SELECT id_integracao_log FROM tulka_mat.integracao_log WHERE resolve_integracao = 1");
        QString recusa;
        QList<Resultado> vistos;
        const Totais t = reenviar(*db, daContingencia(*db, 7, &recusa), false,
                                  [&](int, int, const Pendencia&, Resultado r, const QString&) { vistos << r; });
        QCOMPARE(vistos, QList<Resultado>{Resultado::Dispensado});
        QCOMPARE(t.dispensados, 1);
        QCOMPARE(endpoint->received().size(), 0);
        // The newest row carries the reason and is itself not pending (0), so the next listing
        // does not bring the call back.
        QCOMPARE(tdb->scalar("SELECT situacao || ' ' || resolve_integracao || ' ' || mensagem_retorno"
                             " FROM tulka_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1"),
                 QStringLiteral("Dispensada 0 O recebimento da ordem de compra 30 está aberto: o fechamento não "
                                "foi reenviado."));
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_mat.integracao_log WHERE resolve_integracao = 1"),
                 QStringLiteral("0"));
        // The original row must point to the one that settled it; PostgreSQL gives a true boolean
        // as the text t.
        QCOMPARE(tdb->scalar(QStringLiteral("SELECT id_resolve_integracao IS NOT NULL FROM tulka_mat.integracao_log"
                                            " WHERE id_integracao_log = %1")
                                 .arg(pendente)),
                 QStringLiteral("t"));
    }

    // Runs two real processes, hence two database sessions, since the lock that is tested works
    // between sessions.
    void twoReplaysAtOnceSendTheCallOnce()
    {
        tdb->exec("UPDATE tulka_pcp.quendralapi_contingencia SET data_fim = LOCALTIMESTAMP(0)"
                  " WHERE id_quendralapi_contingencia = 7");
        const QString id = tdb->scalar(
            "SELECT id_integracao_log FROM tulka_mat.integracao_log WHERE resolve_integracao = 1");
        // The API takes its time answering: both replays run while the call is under way.
        endpoint->setDefaultAnswer(*Answer::parse(QStringLiteral("ok@3000")));
        // Both are started without waiting in between; the 3000 ms answer keeps the first call
        // open long enough for the other process to meet the held row.
        std::array<QProcess, 2> replays;
        for (QProcess& p : replays) {
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral(TULKA_INTEGRACAO_BIN),
                    {QStringLiteral("--host"), TestDatabase::socketDir(), QStringLiteral("--porta"),
                     TestDatabase::port(), QStringLiteral("--banco"), tdb->name(), QStringLiteral("--usuario"),
                     QStringLiteral("postgres"), QStringLiteral("reenviar"), id});
        }
        // The QTRY macro processes events while it polls, which lets the endpoint in this process
        // answer the two commands.
        QTRY_VERIFY_WITH_TIMEOUT(replays[0].state() == QProcess::NotRunning &&
                                     replays[1].state() == QProcess::NotRunning,
                                 60000);
        const QString saidas = QString::fromUtf8(replays[0].readAll() + replays[1].readAll());
        QCOMPARE(endpoint->received().size(), 1);
        QCOMPARE(tdb->scalar("SELECT count(*) FROM tulka_mat.integracao_log WHERE situacao = 'Resolvido'"),
                 QStringLiteral("1"));
        // The colon and capital R match only the progress line of a resolved call, not the
        // lower-case "já resolvido" nor the "resolvido(s)" of the totals.
        QCOMPARE(saidas.count(QStringLiteral(": Resolvido")), 1);
        // Codes run from 0 to 3, so a sum of 0 means that both ended with 0: the replay that left
        // the call to the other is no failure.
        QCOMPARE(replays[0].exitCode() + replays[1].exitCode(), 0);
    }

    // The steps share one log and depend on their order: first listing and refusals, which leave
    // the row pending, then a failed replay, then a successful one.
    void exitCodesForAScheduler()
    {
        QString saida;
        QCOMPARE(run({QStringLiteral("listar"), QStringLiteral("--linha"), QStringLiteral("3")}, &saida), 0);
        QVERIFY2(saida.contains(QStringLiteral("1 pendência(s).")), qPrintable(saida));
        // A row number that does not exist is a refusal (2), not a failed replay (1).
        QCOMPARE(run({QStringLiteral("reenviar"), QStringLiteral("999999")}), 2);
        QCOMPARE(run({QStringLiteral("reenviar"), QStringLiteral("--contingencia"), QStringLiteral("7")}),
                 2); // still open
        QCOMPARE(run({QStringLiteral("listar")}), 2);

        const QString id = tdb->scalar(
            "SELECT id_integracao_log FROM tulka_mat.integracao_log WHERE resolve_integracao = 1");
        // The 503 makes the replay fail, which has to leave the call pending for the next step.
        endpoint->setDefaultAnswer(*Answer::parse(QStringLiteral("error:503")));
        QCOMPARE(run({QStringLiteral("reenviar"), id}, &saida), 1);
        QVERIFY2(saida.contains(QStringLiteral("FALHOU")), qPrintable(saida));
        endpoint->setDefaultAnswer(*Answer::parse(QStringLiteral("ok")));
        // Selected by line this time, so the call is found again through the pending filter after
        // its failed attempt.
        QCOMPARE(run({QStringLiteral("reenviar"), QStringLiteral("--linha"), QStringLiteral("3")}, &saida),
                 0);
        QVERIFY2(saida.contains(QStringLiteral("1 resolvido(s)")), qPrintable(saida));
    }
};

TULKA_DATABASE_TEST_MAIN(TstReenvio)
#include "tst_reenvio.moc"
