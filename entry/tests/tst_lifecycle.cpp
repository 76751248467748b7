/*
 * Calls the module's functions in the test's own process, in the order a host would: load, dbSync
 * with a database handle, openBoard, libExit. Tests put marked session rows in a database of their
 * own, let dbSync take them, then read the outcome from the globals DataModule_Library and
 * F_RecebimentoGado and from the recorded messages. Those globals and the two replaceable clocks
 * outlive a single test, so init and cleanup bring the module up and down around each one. Where a
 * board is opened, dbSync has run first.
 */
#include "CloseWhenShown.h"
#include "DataModuleLibrary.h"
#include "DbError.h"
#include "ModuleLifecycle.h"
#include "ScriptedMessages.h"
#include "TF_RecebimentoGado.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::CloseWhenShown;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

class TestLifecycle : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<ScriptedMessages> messages;

    // The order goes into n_value, which decides the sequence of the hand-over whatever the
    // sequence of the inserts.
    void publish(const QList<std::tuple<QString, QString, int>>& rows)
    {
        for (const auto& [name, value, order] : rows)
            tdb->exec(QStringLiteral(
                          "insert into tulka.tulka_session (name, c_value, n_value) values ('%1', '%2', %3)")
                          .arg(name, value)
                          .arg(order));
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and, for the data-driven ones, before every
    // data row, so a row never sees the language or windows of the one before.
    void init()
    {
        messages = std::make_unique<ScriptedMessages>();
        tdb = std::make_unique<TestDatabase>();
        module::libraryLoad();
    }
    // The replaced clocks go first, so that the next test reads the real ones. Windows are
    // released while the module is still loaded, and the database goes only after libExit, since
    // the module was given its connection.
    void cleanup()
    {
        module::setLocalClock({});
        module::setServerClock({});
        module::releaseOwnedWindows();
        module::libExit();
        tdb.reset();
        messages.reset();
    }

    void dbSyncTakesOverMarkedRows()
    {
        // The rows are inserted out of order on purpose: LANGUAGE has order 1 and USER NAME order
        // 2, so LANGUAGE must lead the list. The third name also carries the mark at its end, and
        // both marks must be stripped.
        publish({{"*BDE*USER NAME", "conferente", 2},
                 {"*BDE*LANGUAGE", "3", 1},
                 {"*BDE*DEFAULT COMPANY*BDE*", "7", 3},
                 {"OUTRO", "fica", 4}});
        module::dbSync(tdb->handle());
        QCOMPARE(module::handedOverParameters(),
                 (QStringList{"LANGUAGE=3", "USER NAME=conferente", "DEFAULT COMPANY=7"}));
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
        // The marked rows are gone; the others stay.
        QCOMPARE(tdb->scalar("select string_agg(name, ',') from tulka.tulka_session"), QString("OUTRO"));
        // A second call without new rows empties the list and falls back to Portuguese.
        module::dbSync(tdb->handle());
        QVERIFY(module::handedOverParameters().isEmpty());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    }

    void releasedModuleRefusesInsteadOfRebuilding()
    {
        module::dbSync(tdb->handle());
        module::libExit();
        // The first pass tries dbSync and the second openBoard. Both must throw a Refusal that
        // names LibExit, and after each one nothing may be loaded, so a refused call leaves no
        // half-built module behind.
        for (int i = 0; i < 2; ++i) {
            try {
                i == 0 ? module::dbSync(tdb->handle()) : module::openBoard(false);
                QFAIL("the released module ran again");
            } catch (const Refusal& e) {
                QVERIFY2(e.message().contains("LibExit") && !e.message().contains("module"),
                         qPrintable(e.message()));
            }
            QVERIFY(!module::isLoaded());
            QVERIFY(!DataModule_Library);
        }
        module::libraryLoad(); // the host loads it again: usable again
        module::dbSync(tdb->handle());
        QVERIFY(DataModule_Library);
    }

    void languageParameter_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        // A null QString publishes no row at all, while the empty string below it publishes a row
        // with an empty value. Both must end at language 1.
        QTest::newRow("absent") << QString() << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("not a number") << "ingles" << 1;
        QTest::newRow("english") << "3" << 3;
        QTest::newRow("spanish") << " 2" << 2;
    }
    void languageParameter()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        if (!value.isNull())
            publish({{"*BDE*LANGUAGE", value, 1}});
        module::dbSync(tdb->handle());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), expected);
    }

    void languageSwitchRetranslatesOpenWindows()
    {
        module::dbSync(tdb->handle());
        module::openBoard(false);
        QCOMPARE(F_RecebimentoGado->windowTitle(), QString("Recebimento do Gado"));
        auto* sair = F_RecebimentoGado->findChild<QPushButton*>("B_Sair");
        QVERIFY(sair);
        // The switch comes after the board is open, so the texts must change in a living window
        // and not just in newly built ones.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(3);
        // Qt posts the change to every window; they re-read their texts on the next turn of the loop.
        QTRY_COMPARE(F_RecebimentoGado->windowTitle(), QString("Cattle Receiving"));
        // The title has been waited for already, so the button is compared at once: both texts are
        // expected to change in the same turn.
        QCOMPARE(sair->text(), QString("E&xit"));
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
        QTRY_COMPARE(sair->text(), QString("&Salir"));
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
        QTRY_COMPARE(sair->text(), QString("&Sair"));
    }

    void badHandlesAreRefused()
    {
        QVERIFY_THROWS_EXCEPTION(std::exception, module::dbSync(nullptr));
        PGconn* dead = tdb->connect();
        tdb->killConnection(dead);
        // libpq notices a lost connection only when it uses it. This query makes the handle's
        // status bad before dbSync gets it.
        PQclear(PQexec(dead, "select 1"));
        QVERIFY_THROWS_EXCEPTION(std::exception, module::dbSync(dead));
        // The server side is gone, but the PGconn itself still belongs to the test and has to be
        // freed.
        PQfinish(dead);
        publish({{"*BDE*LANGUAGE", "2", 1}});
        module::dbSync(tdb->handle()); // the module is still usable
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);
    }

    void clockCheck_data()
    {
        QTest::addColumn<qint64>("offsetMs");
        QTest::addColumn<bool>("agree");
        // Three hours in milliseconds, 10,800,000, which is 0.125 day. The limit itself still
        // agrees, in both directions; one second more does not.
        const qint64 limit = 3 * 3600 * 1000;
        QTest::newRow("same") << qint64(0) << true;
        QTest::newRow("server ahead exactly 0.125 day") << limit << true;
        QTest::newRow("server behind exactly 0.125 day") << -limit << true;
        QTest::newRow("server ahead just over") << limit + 1000 << false;
        QTest::newRow("server behind just over") << -limit - 1000 << false;
    }
    void clockCheck()
    {
        QFETCH(qint64, offsetMs);
        QFETCH(bool, agree);
        // A fixed local time makes the difference exactly offsetMs, with no drift between two
        // readings of a running clock.
        const QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
        QCOMPARE(module::clocksAgree(local.addMSecs(offsetMs), local), agree);

        module::dbSync(tdb->handle());
        module::setLocalClock([local] { return local; });
        module::setServerClock([local, offsetMs] { return local.addMSecs(offsetMs); });
        // Must exist before the modal openBoard below, which returns only once its board is
        // closed.
        CloseWhenShown closer;
        module::openBoard(true);
        // The rule is checked again through the board: clocks that agree show it without the
        // message, clocks that differ give the message and no board.
        QCOMPARE(closer.shown > 0, agree);
        QCOMPARE(messages->texts().contains("Data/hora do servidor é muito diferente do computador local."),
                 !agree);
        QVERIFY(F_RecebimentoGado.isNull()); // modal boards are destroyed on return
    }

    // No clock is replaced here, so the time comes from the database server. The board must show
    // once, without a message.
    void realServerClockIsRead()
    {
        module::dbSync(tdb->handle());
        CloseWhenShown closer;
        module::openBoard(true);
        QCOMPARE(closer.shown, 1);
        QVERIFY(messages->shown.isEmpty());
    }

    void modelessBoardsAreIndependent()
    {
        module::dbSync(tdb->handle());
        // Five days is far beyond the 0.125 day limit, yet both boards below must open without a
        // message: a modeless opening is not held back by the clocks.
        module::setServerClock([] { return QDateTime::currentDateTime().addDays(-5); });
        module::openBoard(false);
        // The global moves on to the newest board, so the first is kept in a QPointer, which turns
        // null when the window is destroyed and so tells hidden from deleted.
        QPointer<TF_RecebimentoGado> first = F_RecebimentoGado;
        module::openBoard(false);
        QVERIFY(first && F_RecebimentoGado && first != F_RecebimentoGado);
        QVERIFY(first->isVisible() && F_RecebimentoGado->isVisible());
        first->close();
        QVERIFY(first); // only hidden
        QVERIFY(messages->shown.isEmpty());
        module::releaseOwnedWindows();
        QVERIFY(!first);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below for the
// test to link.
TULKA_DATABASE_TEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
