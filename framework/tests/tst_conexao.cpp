// The database when it stalls, drops or never answers: connect time-out (for each server of
// a list), the wait indicator and its "Cancelar" (through a session pooler too), the statement
// time-out, reconnection with the session's settings and listening, and a save cut at each
// step (nothing half-saved, a lost COMMIT reply told truthfully).
#include "CloseWhenShown.h"
#include "CuttingProxy.h"
#include "Database.h"
#include "Query.h"
#include "ScriptedMessages.h"
#include "SessionPooler.h"
#include "TF_Aguarde.h"
#include "TestDatabase.h"
#include "UpdateSql.h"
#include "editor/TF_DetailGrid5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <libpq-fe.h>
#include <memory>

using namespace tulka;
using tulka::test::CloseWhenShown;
using tulka::test::CuttingProxy;
using tulka::test::ScriptedMessages;
using tulka::test::SessionPooler;
using tulka::test::TestDatabase;

namespace {

// Tests compare this with the whole list of messages shown, so a second notice or any other
// message fails them too.
const QString restored = QStringLiteral("A conexão com o banco de dados foi restabelecida.");

// A window that asks to be repainted all the time and counts the paints it got.
class PaintCounter : public QWidget
{
public:
    PaintCounter()
    {
        resize(120, 60);
        show();
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        // The repaints arrive only while events are being processed, so the count shows whether a
        // blocking database call kept the window alive.
        m_timer.start(30);
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }

private:
    QTimer m_timer;
};

// Whether a notification on `channel` with `payload` has arrived on the connection.
bool notified(pg_conn* c, const char* channel, const char* payload)
{
    // Takes in what the socket has without waiting, then removes one notification from libpq's
    // queue. One that does not match is dropped, so a caller polling for a notification must
    // remember a success itself. PQnotifies hands over ownership, hence PQfreemem.
    if (!PQconsumeInput(c))
        return false;
    const std::unique_ptr<PGnotify, void (*)(void*)> n(PQnotifies(c), PQfreemem);
    return n && qstrcmp(n->relname, channel) == 0 && qstrcmp(n->extra, payload) == 0;
}

// Another session holding a lock on the table: statements on it wait.
struct TableLock
{
    explicit TableLock(const TestDatabase& tdb) : conn(tdb.connect())
    {
        // The transaction is left open on purpose: the lock lasts until a ROLLBACK on conn or the
        // end of the session. ACCESS EXCLUSIVE is the mode that blocks even a plain select.
        PQclear(PQexec(conn, "BEGIN; LOCK TABLE tst IN ACCESS EXCLUSIVE MODE"));
    }
    // Closing the session makes the server roll back the open transaction, which releases the lock
    // if the test has not done so.
    ~TableLock() { PQfinish(conn); }
    pg_conn* conn;
};

} // namespace

// Each test runs against a new TestDatabase and a new ScriptedMessages, which records what the
// user would be told. The Database under test is created in the test itself, either from
// connection parameters or around a raw libpq handle. What the server really holds is asked
// through tdb, never through the connection that is being broken.
class TestConexao : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<TestDatabase> tdb;

    int rows(const QString& where = QStringLiteral("true"))
    {
        return tdb->scalar("select count(*) from tst where " + where).toInt();
    }
    // The asking session is left out because it is active with this very query. A session that
    // only holds a lock in an open transaction is not 'active', so TableLock does not count
    // either.
    QString waitersOnTheServer()
    {
        return tdb->scalar(
            "select count(*) from pg_stat_activity where datname = current_database()"
            " and pid <> pg_backend_pid() and state = 'active' and backend_type = 'client backend'");
    }
    // Runs the count through a Query on the named Database, the way a form's dataset would, so
    // waiting, cancelling and reconnecting are met on that path as well as through exec.
    static int openCount(const QString& database)
    {
        Query q(nullptr, database);
        q.setSql("select count(*) from tst");
        q.open();
        return q.field(0)->asInteger();
    }

private Q_SLOTS:
    void init()
    {
        messages = std::make_unique<ScriptedMessages>();
        tdb = std::make_unique<TestDatabase>();
        tdb->exec("create table tst (id numeric primary key, nome text not null);"
                  "insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa Um')");
    }
    void cleanup()
    {
        // The factory is global, so it is cleared here to keep one test's wait indicator out of
        // the next test.
        setWaitIndicatorFactory({});
        tdb.reset();
        messages.reset();
    }

    void serverThatNeverAnswersTimesOut()
    {
        QTcpServer silent; // accepts, and never says a word
        // The operating system completes the TCP connection for a listening socket by itself. The
        // client therefore gets through and then waits for a reply to its first packet, which is
        // the case wanted here, unlike a refused port that fails at once.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Database db("Silencioso");
        db.setParams({"HOST=127.0.0.1", QString("PORT=%1").arg(silent.serverPort()), "DATABASE NAME=x",
                      "USER NAME=x"});
        db.setConnectTimeout(2);
        PaintCounter window;
        QElapsedTimer t;
        t.start();
        try {
            db.exec("select 1");
            QFAIL("connected to a server that never answers");
        } catch (const DbError& e) {
            // 08001 is the SQLSTATE for a connection that could not be established; a connection
            // lost later gives 08006.
            QCOMPARE(e.sqlState(), QString("08001"));
            QCOMPARE(
                e.message(),
                QString(
                    "Não foi possível conectar ao banco de dados: o servidor não respondeu em 2 segundos."));
        }
        // The lower bound shows that the 2-second limit ended the wait, not an early refusal; the
        // 100 ms below it leave room for timer precision. The upper bound leaves room for a slow
        // machine.
        QVERIFY2(t.elapsed() >= 1900 && t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(window.paints > 5, "the window froze while connecting");
    }

    // A server of the list that takes the connection and never answers (a hung machine) is
    // given its time and passed over for the next one.
    void silentServerOfTheListIsPassedOver()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Database db("Lista");
        db.setParams({"HOST=127.0.0.1," + TestDatabase::socketDir(),
                      QString("PORT=%1,%2").arg(silent.serverPort()).arg(TestDatabase::port()),
                      "DATABASE NAME=" + tdb->name(), "USER NAME=postgres"});
        db.setConnectTimeout(2);
        PaintCounter window;
        QElapsedTimer t;
        t.start();
        PgResult r = db.exec("select current_database()");
        QCOMPARE(QString(PQgetvalue(r.get(), 0, 0)), tdb->name());
        // At least 1.9 seconds must pass, or the silent server was not tried at all.
        QVERIFY2(t.elapsed() >= 1900 && t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(window.paints > 5, "the window froze while connecting");
    }

    void stalledStatementIsCancelledOnTheServer_data()
    {
        QTest::addColumn<bool>("pooled");
        QTest::newRow("straight to the server") << false;
        // A pooler in session mode passes the cancel request on to the server session it lent.
        QTest::newRow("through a session pooler") << true;
    }
    void stalledStatementIsCancelledOnTheServer()
    {
        QFETCH(bool, pooled);
        // Declared before the connection is made and destroyed at the end of the function, after
        // PQfinish, so the pooler outlives the session that runs through it.
        const std::unique_ptr<SessionPooler> pooler = pooled ? std::make_unique<SessionPooler>() : nullptr;
        pg_conn* c = pooled ? PQconnectdb(QString("host=%1 port=%2 dbname=%3 user=postgres")
                                              .arg(pooler->socketDir(), pooler->port(), tdb->name())
                                              .toUtf8()
                                              .constData())
                            : tdb->connect();
        QCOMPARE(PQstatus(c), CONNECTION_OK);
        Database db("Travado");
        db.attachHandle(c);
        db.setWaitIndicatorDelay(200);
        installWaitIndicator();
        // Held by a separate session, so the select in openCount waits for it until something
        // cancels the statement.
        TableLock lock(*tdb);
        PaintCounter window;
        // The user presses "Cancelar" on the indicator as soon as it shows.
        CloseWhenShown user([](QWidget* w) {
            // Other windows may be shown as well; only the wait indicator gets the click.
            if (auto* aguarde = qobject_cast<TF_Aguarde*>(w))
                QTest::mouseClick(aguarde->B_Cancelar, Qt::LeftButton);
        });
        QElapsedTimer t;
        t.start();
        try {
            openCount("Travado");
            QFAIL("the stalled statement was not cancelled");
        } catch (const DbError& e) {
            // 57014 is PostgreSQL's code for a cancelled query, whether the user or the time limit
            // ended it. The message is what tells the two apart, so both are checked.
            QCOMPARE(e.sqlState(), QString("57014"));
            QCOMPARE(e.message(), QString("Operação cancelada pelo usuário."));
            QCOMPARE(DbError::clientWording(e.fullText()), e.message());
        }
        QCOMPARE(user.lastShown, QString("F_Aguarde"));
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(window.paints > 3, "the window froze while waiting");
        // The lock is still held at this point. A statement merely abandoned by the client would
        // go on waiting and be counted here.
        QCOMPARE(waitersOnTheServer(), QString("0")); // nothing keeps waiting on the server
        // The lock has to go before the connection is used again, or the next count would wait on
        // it too.
        PQclear(PQexec(lock.conn, "ROLLBACK"));
        QCOMPARE(openCount("Travado"), 0); // the connection goes on
        // The handle belongs to the test, not to the Database, so it is detached first and then
        // closed with PQfinish.
        db.detachHandle();
        PQfinish(c);
    }

    void runawayStatementEndsAtTheTimeout()
    {
        pg_conn* c = tdb->connect();
        Database db("Demorado");
        db.attachHandle(c);
        db.setWaitIndicatorDelay(-1);
        db.setStatementTimeout(1);
        QElapsedTimer t;
        t.start();
        try {
            // The sleep is far longer than both the 1-second limit and the 5 seconds allowed
            // below, so only a cancelled statement can pass.
            db.exec("select pg_sleep(30)");
            QFAIL("the runaway statement was not stopped");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), QString("57014"));
            QCOMPARE(e.message(),
                     QString("A operação passou do tempo limite de 1 segundos e foi cancelada no servidor."));
        }
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(waitersOnTheServer(), QString("0"));
        db.detachHandle();
        PQfinish(c);
    }

    void terminatedSessionReconnectsWithItsSettings()
    {
        // The host's connection, with the company, role and formats the session had. Its
        // network passes the server's farewell at once and the end of the line a moment later.
        CuttingProxy network;
        network.holdEnds(30);
        pg_conn* host = tdb->connectThrough(network.socketDir());
        // The third argument of set_config, false, makes the role last for the session and not
        // just for the transaction.
        PQclear(PQexec(host, "CALL pkg_tulka.set_empresa(1); SELECT set_config('role', 'tulka_user', false);"
                             "SET DateStyle = 'SQL, DMY'"));
        Database db("Data_Base");
        db.attachHandle(host);
        // Read before the kill, because a reset handle reports the pid of its new server session.
        const int pid = PQbackendPID(host);
        tdb->killConnection(host); // a restart of the server ends every session alike
        // Termination is asynchronous. Waiting until the old session has left the list makes sure
        // the next statement meets a dead connection.
        QTRY_COMPARE_WITH_TIMEOUT(
            tdb->scalar(QString("select count(*) from pg_stat_activity where pid = %1").arg(pid)),
            QString("0"), 5000);

        PgResult r = db.exec("select pkg_tulka.get_empresa()::text, current_setting('role'),"
                             " current_setting('DateStyle'), pg_backend_pid()");
        QCOMPARE(QString(PQgetvalue(r.get(), 0, 0)), QString("1"));
        QCOMPARE(QString(PQgetvalue(r.get(), 0, 1)), QString("tulka_user"));
        QCOMPARE(QString(PQgetvalue(r.get(), 0, 2)), QString("SQL, DMY"));
        // Code of the host that kept this pointer can go on using it after the reconnection.
        QCOMPARE(db.attachedHandle(), host); // the host's own handle, reset in place
        QCOMPARE(PQstatus(host), CONNECTION_OK);
        // A second statement on the restored connection must not bring the notice up again.
        db.exec("select 1");
        QCOMPARE(messages->texts(), QStringList{restored}); // said once
        db.detachHandle();
        PQfinish(host);
    }

    // The channels the session listened on are listened on again, so notifications sent after
    // the reconnection arrive.
    void reconnectionListensAgain()
    {
        pg_conn* c = tdb->connect();
        // The second name has a space and a capital, so listening again works only if the name is
        // quoted: unquoted it would be a syntax error.
        PQclear(PQexec(c, "LISTEN recebimento; LISTEN \"Ordem 103\""));
        Database db("Escuta");
        db.attachHandle(c);
        const int pid = PQbackendPID(c);
        tdb->killConnection(c);
        QTRY_COMPARE_WITH_TIMEOUT(
            tdb->scalar(QString("select count(*) from pg_stat_activity where pid = %1").arg(pid)),
            QString("0"), 5000);
        // This statement finds the connection dead, reconnects, and then reads the channels of the
        // new session.
        PgResult r = db.exec("select string_agg(c, ',' order by c) from pg_listening_channels() c");
        QCOMPARE(QString(PQgetvalue(r.get(), 0, 0)), QString("Ordem 103,recebimento"));
        QCOMPARE(messages->texts(), QStringList{restored});
        tdb->exec("NOTIFY \"Ordem 103\", 'recebimento 11'");
        bool arrived = false; // taken off the connection once: the macro asks twice
        QTRY_VERIFY_WITH_TIMEOUT(arrived = arrived || notified(c, "Ordem 103", "recebimento 11"), 5000);
        db.detachHandle();
        PQfinish(c);
    }

    void connectionLostMidStatementIsWordedForTheUser()
    {
        pg_conn* c = tdb->connect();
        Database db("Caiu");
        db.attachHandle(c);
        db.setWaitIndicatorDelay(-1);
        // The timer fires only if exec processes events while it waits, so the session is killed
        // in the middle of pg_sleep.
        QTimer::singleShot(300, [this, c] { tdb->killConnection(c); });
        try {
            db.exec("select pg_sleep(10)");
            QFAIL("the lost connection went unnoticed");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), QString("08006"));
            QVERIFY2(e.message().startsWith("A conexão com o banco de dados foi perdida"),
                     qPrintable(e.message()));
            QVERIFY2(!e.detail().isEmpty(), "the technical text is kept");
            QCOMPARE(DbError::clientWording(e.fullText()), e.message());
        }
        // The loss is reported by the exception alone. The notice of the reconnection comes with
        // the next statement, not here.
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(openCount("Caiu"), 0); // the next action reconnects and works
        QCOMPARE(messages->texts(), QStringList{restored});
        db.detachHandle();
        PQfinish(c);
    }

    // Each row names the statement at which the network is cut and whether that statement still
    // reaches the server. "stored" is what the table must hold afterwards; an empty "told" means
    // the message is not checked.
    void saveCutAtEachStep_data()
    {
        QTest::addColumn<QByteArray>("cutAt");
        QTest::addColumn<bool>("afterSending");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        const QString nothing =
            "A conexão com o banco de dados caiu ao confirmar a gravação e nada foi gravado. "
            "Os dados continuam na tela: grave novamente.";
        QTest::newRow("transaction start") << QByteArray("BEGIN") << false << false << QString();
        QTest::newRow("insert") << QByteArray("insert into tst") << false << false << QString();
        // The two COMMIT rows look the same to the client, which sees no reply in either. In this
        // one the server never gets the COMMIT and rolls back; in the next it has committed and
        // only the answer is lost.
        QTest::newRow("commit never arrived") << QByteArray("COMMIT") << false << false << nothing;
        QTest::newRow("commit reply lost") << QByteArray("COMMIT") << true << true
                                           << QString("A conexão com o banco de dados caiu ao confirmar a "
                                                      "gravação, mas o registro foi gravado.");
    }
    void saveCutAtEachStep()
    {
        QFETCH(QByteArray, cutAt);
        QFETCH(bool, afterSending);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        CuttingProxy network;
        Database db("Data_Base");
        db.setParams({"HOST=" + network.socketDir(), "PORT=" + TestDatabase::port(),
                      "DATABASE NAME=" + tdb->name(), "USER NAME=postgres"});
        db.setWaitIndicatorDelay(-1);
        UpdateSql upd;
        upd.insertSql = QStringList{"insert into tst (id, nome) values (:\"Código\", :\"Nome\")"};
        Query q;
        q.setSql("select id \"Código\", nome \"Nome\" from tst");
        // With cached updates the new row stays in memory until Grava writes it with upd's insert,
        // whose parameters carry the field names of the select.
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
        TF_DetailGrid5 editor;
        editor.MainTable = &q;
        q.insert();
        q.fieldByName("Código")->setValue(10.0);
        q.fieldByName("Nome")->setValue(QString("Recebimento 10"));

        // Set only after q.open(), so the connection and the first select get through and the cut
        // falls within the save.
        network.cutAt(cutAt,
                      afterSending ? CuttingProxy::Cut::AfterSending : CuttingProxy::Cut::BeforeSending);
        bool failed = false;
        try {
            editor.Grava();
        } catch (const Abort&) {
            failed = true; // the editor said why
        } catch (const DbError& e) {
            failed = true;
            QVERIFY2(e.isConnectionLoss(), e.what());
        }
        // Without this check a save that never met the cut could pass for a good one.
        QVERIFY(network.hasCut());
        QCOMPARE(failed, !stored);
        // Counted through tdb, whose connection does not pass through the cut network.
        QCOMPARE(rows(), stored ? 1 : 0); // never half-saved
        if (!told.isEmpty())
            QCOMPARE(messages->lastText(), told);
        // A stored row must have left the editing state: saving it again would insert the same
        // primary key a second time.
        if (stored) {
            QVERIFY(!q.isEditing());
            return;
        }
        // The user's work is still on screen, and saving again stores it once.
        QVERIFY(q.isEditing());
        QCOMPARE(q.fieldByName("Nome")->asString(), QString("Recebimento 10"));
        // The same Database is used, so this save also has to reconnect before it can write.
        editor.Grava();
        QCOMPARE(rows("id = 10 and nome = 'Recebimento 10'"), 1);
        QCOMPARE(rows(), 1);
    }
};

TULKA_DATABASE_TEST_MAIN(TestConexao)
#include "tst_conexao.moc"
