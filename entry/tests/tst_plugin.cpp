// The plug-in as the host sees it: loaded from its file, called through its exports.
#include "TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using tulka::test::TestDatabase;

// Each test runs the real host program as a child process and judges it by its exit code and its
// output. A plug-in that crashes or hangs therefore fails one test without taking the test program
// along.
class TestPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hostOpensTheBoard()
    {
        // Locals are destroyed in reverse order. When a check returns early, the QProcess goes
        // first and kills a host still running, and only then do the directory and the database
        // go.
        TestDatabase tdb;
        tdb.exec(
            "insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')");
        QTemporaryDir dir;
        const QString shot = dir.filePath("board.png");
        QProcess host;
        // Both output channels arrive as one text, so the checks need not know which one a message
        // was written to.
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST, {"--host", TestDatabase::socketDir(), "--port", TestDatabase::port(),
                                "--dbname", tdb.name(), "--user", "postgres", "--language", "3", "--library",
                                TULKA_PLUGIN, "--screenshot", shot, "--timing"});
        // False when the host never started as well as when the time runs out, so a wrong program
        // path fails here too.
        QVERIFY(host.waitForFinished(60000));
        const QString out = QString::fromUtf8(host.readAll());
        QVERIFY2(host.exitCode() == 0, qPrintable(out));
        // The time is taken at the board's first paint, after its show, never before it.
        QVERIFY2(out.contains("board painted") && out.contains("its first paint"), qPrintable(out));
        QVERIFY2(!out.contains("no paint"), qPrintable(out));
        // A null image means the file is absent or cannot be read as a picture; an exit code of 0
        // alone would not show that.
        QVERIFY2(!QImage(shot).isNull(), qPrintable(out));
        // The hand-over rows were taken and deleted, and no password was ever published.
        QCOMPARE(tdb.scalar("select count(*) from tulka.tulka_session_dados"), QString("0"));
    }

    // A host told of a primary and its standby hands the whole list over, so that every
    // connection the module opens goes where the host's would after a fail-over.
    void hostHandsOverEveryServerOfItsList()
    {
        TestDatabase tdb;
        tdb.exec(
            "insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')");
        // Listening with no port given lets the system pick a free one. Closing it again leaves a
        // port number where nothing answers.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString down = QString::number(gone.serverPort());
        gone.close(); // a server that is down: refused at once, and the next one is tried
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST,
                   {"--host", "127.0.0.1," + TestDatabase::socketDir(), "--port",
                    down + "," + TestDatabase::port(), "--target-session-attrs", "read-write", "--dbname",
                    tdb.name(), "--user", "postgres", "--library", TULKA_HANDOVER_PLUGIN});
        QVERIFY(host.waitForFinished(60000));
        const QString out = QString::fromUtf8(host.readAll());
        QVERIFY2(host.exitCode() == 0, qPrintable(out));
        for (const QString& line :
             {"*BDE*HOST=127.0.0.1," + TestDatabase::socketDir(),
              "*BDE*PORT=" + down + "," + TestDatabase::port(),
              QString("*BDE*TARGET SESSION ATTRS=read-write"), "*BDE*DATABASE NAME=" + tdb.name()})
            QVERIFY2(out.contains(line + "\n"), qPrintable(out));
        QVERIFY2(!out.contains("PASSWORD", Qt::CaseInsensitive), qPrintable(out));
    }

    void hostHelpNeedsNoDisplay()
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables Qt has no display to connect to, and a host that built its
        // application object before reading --help would abort.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST, {"--help"});
        QVERIFY(host.waitForFinished(30000));
        const QString out = QString::fromUtf8(host.readAll());
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains("--library"), qPrintable(out));
    }

    // The server is reachable but the database does not exist. The host must end with 1 and name
    // the database, so the user can see which setting is wrong.
    void hostReportsARefusedConnection()
    {
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST,
                   {"--host", TestDatabase::socketDir(), "--port", TestDatabase::port(), "--dbname",
                    "no_such_database", "--user", "postgres", "--library", TULKA_PLUGIN});
        QVERIFY(host.waitForFinished(30000));
        QCOMPARE(host.exitCode(), 1);
        QVERIFY(QString::fromUtf8(host.readAll()).contains("no_such_database"));
    }

    void hostGivesUpOnAServerThatNeverAnswers()
    {
        // Nobody calls accept, but the system completes the TCP connection from its backlog. The
        // host thus gets past connecting and waits for a reply, which a mere refused port would
        // not test.
        QTcpServer silent; // the connection is accepted (by the system) and never answered
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        host.start(TULKA_HOST,
                   {"--host", "127.0.0.1", "--port", QString::number(silent.serverPort()), "--dbname", "x",
                    "--user", "x", "--connect-timeout", "2", "--library", TULKA_PLUGIN});
        QVERIFY(host.waitForFinished(20000));
        QCOMPARE(host.exitCode(), 1);
        // The host is given 2 seconds to connect; the rest of the 10 allows for starting the
        // process on a slow machine. Waiting up to 20 above lets a late host fail here with its
        // time shown.
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(QString::fromUtf8(host.readAll()).contains("timeout"));
    }

    void hostFailsWhenTheBoardDoesNotOpen()
    {
        TestDatabase tdb;
        tdb.exec(
            "insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')");
        // What an earlier host left behind when it failed after publishing: gone at this start.
        tdb.exec("insert into tulka.tulka_session_dados (sessao, name, c_value) values ('1@19990101', "
                 "'*BDE*X', 'y')");
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST,
                   {"--host", TestDatabase::socketDir(), "--port", TestDatabase::port(), "--dbname",
                    tdb.name(), "--user", "postgres", "--library", TULKA_FAILING_PLUGIN});
        QVERIFY(host.waitForFinished(30000));
        const QString out = QString::fromUtf8(host.readAll());
        // Any failing code will do here, unlike the refused connections, which must give exactly
        // 1.
        QVERIFY2(host.exitCode() != 0, qPrintable(out));
        // The plug-in's exception text must reach the output with its accents intact, which is why
        // the output is decoded as UTF-8.
        QVERIFY2(out.contains("A conexão com o banco de dados foi perdida"), qPrintable(out));
        // Only the old session's rows are counted, so the result does not depend on what this
        // failing run published itself.
        QCOMPARE(tdb.scalar("select count(*) from tulka.tulka_session_dados where sessao = '1@19990101'"),
                 QString("0"));
    }
};

TULKA_DATABASE_TEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
