// The module's connection through a fail-over of a primary and its streaming standby, each
// test on a pair of its own: a standby still read-only is told in the user's words, and a
// COMMIT whose reply was lost when the primary failed is never taken for stored on the
// standby that took its place.
#include "CuttingProxy.h"
#include "Database.h"
#include "ScriptedMessages.h"
#include "StandbyPair.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <libpq-fe.h>

using namespace tulka;
using tulka::test::CuttingProxy;
using tulka::test::ScriptedMessages;
using tulka::test::StandbyPair;

namespace {
const QString readOnly =
    QStringLiteral("O banco de dados está somente para leitura neste momento: o servidor "
                   "principal pode estar sendo trocado. Tente novamente em instantes.");
}

class TestFailover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A session that reached the standby (a pooler in front of it, or a list that takes any
    // server) while it is still read-only: writing is refused in the user's words, and the same
    // session writes once the standby is promoted.
    void writeOnAReadOnlyStandbyIsWordedForTheUser()
    {
        StandbyPair pair;
        pair.exec(StandbyPair::Primary, "create table tst (id numeric primary key)");
        pair.waitForStandby();
        ScriptedMessages messages;
        pg_conn* c = pair.connect(StandbyPair::Standby);
        Database db("Standby");
        db.attachHandle(c);
        try {
            db.exec("insert into tst values (1)");
            QFAIL("a read-only standby took a write");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), QString("25006"));
            QCOMPARE(e.message(), readOnly);
            QCOMPARE(DbError::clientWording(e.fullText()), readOnly);
            QVERIFY2(e.detail().contains("read-only"), qPrintable(e.detail())); // the server's own words
        }
        pair.stopPrimary();
        pair.promoteStandby();
        db.exec("insert into tst values (1)");
        QCOMPARE(pair.scalar(StandbyPair::Standby, "select count(*) from tst"), QString("1"));
        QVERIFY(messages.shown.isEmpty());
        db.detachHandle();
        PQfinish(c);
    }

    // The primary stored the transaction and failed before its standby heard of it. The
    // promoted standby hands the same transaction number to transactions of its own, so asking
    // it would answer for another one: the outcome stays unknown.
    void commitLostInAFailOverIsNotTakenForStored()
    {
        StandbyPair pair;
        pair.exec(StandbyPair::Primary, "create table tst (id numeric primary key, nome text)");
        pair.waitForStandby();
        pair.cutReplication();
        ScriptedMessages messages;
        auto network = std::make_unique<CuttingProxy>(pair.socketDir(StandbyPair::Primary),
                                                      pair.port(StandbyPair::Primary));
        Database db("Data_Base");
        db.setParams({"HOST=" + network->socketDir() + "," + pair.socketDir(StandbyPair::Standby),
                      "PORT=" + pair.ports(), "DATABASE NAME=" + pair.database(), "USER NAME=postgres",
                      "TARGET SESSION ATTRS=read-write"});
        db.setWaitIndicatorDelay(-1);
        db.setConnectTimeout(2);
        db.startTransaction();
        db.exec("insert into tst values (1, 'recebimento 1')");
        network->cutAt("COMMIT", CuttingProxy::Cut::AfterSending);
        std::unique_ptr<CommitUnknown> lost;
        try {
            db.commit();
            QFAIL("the lost COMMIT reply went unnoticed");
        } catch (const CommitUnknown& e) {
            lost = std::make_unique<CommitUnknown>(e);
        }
        QVERIFY(!lost->transactionId().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(pair.scalar(StandbyPair::Primary, "select count(*) from tst"), QString("1"),
                                  10000);
        pair.stopPrimary();
        network.reset(); // nothing answers at the failed primary's address any more
        pair.promoteStandby();
        // The new primary's own work reaches the lost transaction's number.
        const qulonglong id = lost->transactionId().toULongLong();
        for (int i = 0; i < 1000; ++i)
            if (pair.scalar(StandbyPair::Standby, "select pg_current_xact_id()").toULongLong() >= id)
                break;
        QCOMPARE(pair.scalar(StandbyPair::Standby, QString("select pg_xact_status('%1')").arg(id)),
                 QString("committed"));
        QCOMPARE(db.transactionOutcome(*lost), Database::Outcome::Unknown);
        QCOMPARE(pair.scalar(StandbyPair::Standby, "select count(*) from tst"), QString("0"));
        QVERIFY(messages.shown.isEmpty()); // the caller says what happened, restored connection included
    }
};

TULKA_DATABASE_TEST_MAIN(TestFailover)
#include "tst_failover.moc"
