/*
 * Tests how the data module opens its connection, picks the company and loads the grid texts.
 * Before each test init makes a new TestDatabase holding companies 1 and 7, and ownConnection
 * turns its address into settings for the module. The connection tests then ask EmpresaAtual,
 * whose answer shows whether the work done after connecting has run.
 */
#include "DataModuleLibrary.h"
#include "Query.h"
#include "TestDatabase.h"
#include "U_TULKA.h"

#include <QApplication>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace tulka;
using tulka::test::TestDatabase;

class TestDataModule : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;

    // Reads the name from tdb, so it may be called only after init has filled it.
    InstallationSettings ownConnection() const
    {
        InstallationSettings s;
        s.host = TestDatabase::socketDir();
        s.port = TestDatabase::port();
        s.databaseName = tdb->name();
        s.userName = QStringLiteral("postgres");
        return s;
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(
            "insert into tulka_fis.empresa (codigo_empresa, razao_social) values (1, 'Um'), (7, 'Sete')");
    }
    void cleanup() { tdb.reset(); }

    void ownConnectionRunsAfterConnect_data()
    {
        // A usable number selects that company; a missing entry and one that is not a number both
        // end at company 1. The null QString in "missing" means that no entry is added at all.
        QTest::addColumn<QString>("defaultCompany");
        QTest::addColumn<int>("expected");
        QTest::newRow("given") << "7" << 7;
        QTest::newRow("missing") << QString() << 1;
        QTest::newRow("not a number") << "sete" << 1;
    }
    void ownConnectionRunsAfterConnect()
    {
        QFETCH(QString, defaultCompany);
        QFETCH(int, expected);
        TDataModule_Library dm(nullptr, ownConnection());
        QStringList params = dm.Database1->params();
        // Entries the module already carries are taken out first, so that the test row alone
        // decides the company.
        params.removeIf([](const QString& l) { return l.startsWith("DEFAULT COMPANY="); });
        if (!defaultCompany.isNull())
            params << "DEFAULT COMPANY=" + defaultCompany;
        dm.Database1->setParams(params);
        QCOMPARE(EmpresaAtual().toInt(), expected);
        // The application role is in force on the module's own connection.
        Query q;
        q.setSql("select current_user");
        q.open();
        QCOMPARE(q.field(0)->asString(), QString("tulka_user"));
    }

    void attachingRunsNoAfterConnect()
    {
        TDataModule_Library dm(nullptr, ownConnection());
        // The attached session is already open, so no company is chosen for it: EmpresaAtual stays
        // Null until SetEmpresa is called.
        dm.Database1->attachHandle(tdb->handle());
        QVERIFY(EmpresaAtual().isNull());
        QCOMPARE(UsuarioAtual(), QString("postgres"));
        dm.SetEmpresa(7);
        QCOMPARE(EmpresaAtual().toInt(), 7);
        // The handle came from tdb, so the module lets go of it before being destroyed.
        dm.Database1->detachHandle();
    }

    void refusedCompanyReachesTheCaller()
    {
        TDataModule_Library dm(nullptr, ownConnection());
        QStringList params = dm.Database1->params();
        params.removeIf([](const QString& l) { return l.startsWith("DEFAULT COMPANY="); });
        // 99 is a proper number but init stored no such company. Unlike "sete" in the test above,
        // it is refused and does not fall back to 1.
        dm.Database1->setParams(params << "DEFAULT COMPANY=99");
        QVERIFY_THROWS_EXCEPTION(DbError, EmpresaAtual());
        // A refusal after connecting must not leave a connection open without a company.
        QVERIFY(!dm.Database1->isConnected());
    }

    // A settings file naming a primary and its standby: both reach libpq as one list (the
    // file's own reading would split it), and the module's connection gets past the server
    // that is down.
    void settingsNameSeveralServers()
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const quint16 down = gone.serverPort();
        gone.close(); // nothing listens there any more: refused at once
        QTemporaryDir dir;
        QFile conf(dir.filePath("recebimento.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // The last arg call takes two texts and fills %3 and %4 together. The host list has a
        // blank after its comma, which the loaded settings must no longer have.
        conf.write(QString("[database]\nhost=127.0.0.1, %1\nport=%2,%3\ndbname=%4\nuser=postgres\n"
                           "target_session_attrs=read-write\n")
                       .arg(TestDatabase::socketDir())
                       .arg(down)
                       .arg(TestDatabase::port(), tdb->name())
                       .toUtf8());
        conf.close();
        // The variable leads load to this file and is removed straight afterwards, so that later
        // tests do not read it.
        qputenv("TULKA_SETTINGS", conf.fileName().toUtf8());
        const InstallationSettings settings = InstallationSettings::load();
        qunsetenv("TULKA_SETTINGS");
        QCOMPARE(settings.host, "127.0.0.1," + TestDatabase::socketDir());
        QCOMPARE(settings.port, QString("%1,%2").arg(down).arg(TestDatabase::port()));
        TDataModule_Library dm(nullptr, settings);
        const ConnectionKeywords kw = dm.Database1->connectionKeywords("tulka-teste");
        QVERIFY(kw.contains(qMakePair(QByteArray("target_session_attrs"), QByteArray("read-write"))));
        QVERIFY(kw.contains(qMakePair(QByteArray("application_name"), QByteArray("tulka-teste"))));
        QCOMPARE(EmpresaAtual().toInt(), 1);
        Query q;
        // inet_server_port() is Null on a Unix socket, while the first server in the list is a TCP
        // address.
        q.setSql("select current_database(), inet_server_port() is null");
        q.open();
        QCOMPARE(q.field(0)->asString(), tdb->name());
        QVERIFY(q.field(1)->asBoolean()); // reached over the second server's socket
    }

    void gridTranslationsFile()
    {
        TDataModule_Library dm(nullptr, ownConnection());
        QVERIFY(!dm.gridTranslationsLoaded()); // no file beside the program: built-in texts
        QCOMPARE(dm.gridText("sGroupByBox", "Arraste aqui"), QString("Arraste aqui"));
        QTemporaryDir dir;
        const QString path = dir.filePath(TDataModule_Library::gridTranslationsFileName());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Both sections define sGroupByBox, so the text found shows that the Portuguese one was
        // read.
        f.write("[English]\nsGroupByBox=Drag here\n[Portugues]\nsGroupByBox=Arraste um cabeçalho aqui\n"
                "&Copy=&Copiar célula\n");
        f.close();
        dm.loadGridTranslations(path);
        QCOMPARE(dm.gridText("sGroupByBox", "x"), QString("Arraste um cabeçalho aqui"));
        // The file's texts reach the components' own texts (an edit's context menu).
        const char* const lineEdit = "QLineEdit";
        // The file has no entry for "&Paste", so that text must come back unchanged.
        for (const auto& [text, expected] :
             {std::pair{"&Copy", "&Copiar célula"}, std::pair{"&Paste", "&Paste"}})
            QCOMPARE(QCoreApplication::translate(lineEdit, text), QString(expected));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A line outside a section, with no key and value, makes the whole file be refused.
        f.write("sem secao\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbError, dm.loadGridTranslations(path));
    }
};

TULKA_DATABASE_TEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
