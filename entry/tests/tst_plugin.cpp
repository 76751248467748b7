// The plug-in as the host sees it: loaded from its file, called through its exports.
#include "TestDatabase.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tulka::test::TestDatabase;

class TestPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hostOpensTheBoard()
    {
        TestDatabase tdb;
        tdb.exec(
            "insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Teste')");
        QTemporaryDir dir;
        const QString shot = dir.filePath("board.png");
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST, {"--host", TestDatabase::socketDir(), "--port", TestDatabase::port(),
                                "--dbname", tdb.name(), "--user", "postgres", "--language", "3", "--library",
                                TULKA_PLUGIN, "--screenshot", shot, "--timing"});
        QVERIFY(host.waitForFinished(60000));
        const QString out = QString::fromUtf8(host.readAll());
        QVERIFY2(host.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains("board shown"), qPrintable(out));
        QVERIFY2(!QImage(shot).isNull(), qPrintable(out));
        // The hand-over rows were taken and deleted, and no password was ever published.
        QCOMPARE(tdb.scalar("select count(*) from tulka.tulka_session_dados"), QString("0"));
    }

    void hostHelpNeedsNoDisplay()
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(TULKA_HOST, {"--help"});
        QVERIFY(host.waitForFinished(30000));
        const QString out = QString::fromUtf8(host.readAll());
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains("--library"), qPrintable(out));
    }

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
};

TULKA_DATABASE_TEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
