/*
 * Checks that a Transaction guard stores everything or nothing: when guards are nested, after a
 * failed statement, when an exception leaves the block and when the connection dies. Before each
 * test, init() makes a fresh test database with an empty table and gives db a session of its own.
 * The tests write through insert() on that session and read through stored() on another, so
 * uncommitted rows do not show up in what they compare.
 */
#include "Database.h"
#include "DbError.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <QApplication>
#include <QTest>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

using namespace tulka;
using tulka::test::TestDatabase;

// The save guard on a session of its own: what it stored is read through the test's other
// connection, which sees only what was committed.
class TestTransaction : public QObject
{
    Q_OBJECT

    pg_conn* session = nullptr;
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<Database> db;

    // The id is the primary key, so inserting the same id twice is how a test provokes a server
    // error.
    void insert(int id) { db->exec("insert into tst values ($1)", {id}); }
    QString stored()
    {
        // string_agg over no rows is Null, which coalesce turns into an empty text. Sorting by id
        // makes the result independent of insertion order: ids 1, 2 and 3 read as "1,2,3".
        return tdb->scalar("select coalesce(string_agg(id::text, ',' order by id), '') from tst");
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        tdb->exec("create table tst (id int primary key)");
        session = tdb->connect();
        db = std::make_unique<Database>("Data_Base");
        db->setAnnounceReconnect(false);
        db->setWaitIndicatorDelay(-1);
        db->attachHandle(session);
    }
    void cleanup()
    {
        // The order matters: db goes first because it was given the session's handle, then the
        // handle is freed here, and the test database it was opened from goes last.
        db.reset();
        PQfinish(session);
        tdb.reset();
    }

    void nestedGuardLeavesTheCommitToTheOuter()
    {
        {
            Transaction outer(*db);
            QVERIFY(outer.ownsTransaction());
            insert(1);
            {
                Transaction inner(*db);
                QVERIFY(!inner.ownsTransaction());
                insert(2);
                inner.commit();
            }
            // The inner commit() neither ended the transaction nor made rows 1 and 2 visible to
            // the other connection. That is left to the guard that began it.
            QVERIFY(db->inTransaction());
            QCOMPARE(stored(), QString());
            {
                Transaction leftUncommitted(*db);
                insert(3);
            } // not its transaction: nothing is rolled back here
            QVERIFY(db->inTransaction());
            outer.commit();
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(stored(), QString("1,2,3"));
    }

    void abortedTransactionIsRefusedAtCommit_data()
    {
        QTest::addColumn<bool>("joined");
        QTest::newRow("the guard's own") << false;
        QTest::newRow("joined by the guard") << true;
    }
    void abortedTransactionIsRefusedAtCommit()
    {
        QFETCH(bool, joined);
        std::unique_ptr<Transaction> outer;
        if (joined)
            outer = std::make_unique<Transaction>(*db);
        {
            Transaction t(*db);
            insert(1);
            // In PostgreSQL a failed statement aborts the whole transaction, and a COMMIT sent
            // then rolls back without raising an error. The guard has to notice this itself, or
            // the caller would take a lost save for a stored one.
            try {
                insert(1); // a duplicate key whose error someone swallows
            } catch (const DbError&) {
            }
            try {
                t.commit();
                QFAIL("the aborted transaction's commit went through");
            } catch (const Refusal& e) {
                QCOMPARE(e.sqlState(), QString("25P02"));
                QCOMPARE(e.message(), QString("Um erro anterior interrompeu a gravação; nada foi gravado."));
            }
            // Its own transaction ends at once; a joined one is left to its owner.
            QCOMPARE(db->inTransaction(), joined);
            QVERIFY_THROWS_EXCEPTION(Refusal, t.commit()); // asking again is no way round it
        }
        if (outer) {
            // The failure happened under the inner guard, but the outer one shares the transaction
            // and must refuse as well. Letting it go then ends the transaction.
            QVERIFY_THROWS_EXCEPTION(Refusal, outer->commit());
            outer.reset();
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(stored(), QString());
        insert(5); // the session is usable again
        QCOMPARE(stored(), QString("5"));
    }

    void guardLeftUncommittedRollsBack()
    {
        try {
            Transaction t(*db);
            insert(1);
            // No commit() is reached, so the guard's destructor has to roll back while the
            // exception is passing through.
            throw std::runtime_error("the save went wrong after its first statement");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(stored(), QString());
        {
            Transaction t(*db);
            insert(2);
            t.rollback();
            QVERIFY_THROWS_EXCEPTION(DbError, t.commit()); // a rolled-back save is no success
        }
        QCOMPARE(stored(), QString());
    }

    void lostConnectionEndsTheGuardQuietly_data()
    {
        QTest::addColumn<bool>("commits");
        QTest::newRow("commit after the loss") << true;
        QTest::newRow("guard left after the loss") << false;
    }
    void lostConnectionEndsTheGuardQuietly()
    {
        QFETCH(bool, commits);
        {
            // An exception escaping a destructor would end the program, so the rollback on leaving
            // this block has to cope with the dead session by itself.
            Transaction t(*db);
            insert(1);
            // Ends the guard's session alone. The connection that stored() reads through stays up.
            tdb->killConnection(session);
            if (commits) {
                try {
                    t.commit();
                    QFAIL("a commit on a lost connection went through");
                } catch (const DbError& e) {
                    QVERIFY2(e.isConnectionLoss(), qPrintable(e.sqlState()));
                }
            } else {
                QVERIFY_THROWS_EXCEPTION(DbError, insert(2));
            }
        } // the destructor's rollback finds no connection and says nothing
        QVERIFY(!db->inTransaction());
        QCOMPARE(stored(), QString());
        // The next save starts afresh on a new connection.
        Transaction t(*db);
        insert(3);
        t.commit();
        QCOMPARE(stored(), QString("3"));
    }
};

TULKA_DATABASE_TEST_MAIN(TestTransaction)

#include "tst_transaction.moc"
