/*
 * Drives datasets through opening, moving, editing, cached saving and refreshing, and compares
 * what they hold with what the server stores. init makes a database with the three-row table tst
 * and attaches db to its handle as "Data_Base", so the queries and tdb->scalar share one session.
 * The editing tests follow one path: change rows in the cache, call applyUpdates inside a
 * Transaction, commit, then settle the cache with commitUpdates or drop the changes with
 * cancelUpdates. The later tests put a DatasetModel over a dataset and watch which row changes it
 * announces.
 */
#include "Database.h"
#include "DatasetModel.h"
#include "MemoryDataset.h"
#include "Query.h"
#include "TestDatabase.h"
#include "Transaction.h"
#include "UpdateSql.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <libpq-fe.h>
#include <memory>

using namespace tulka;
using tulka::test::TestDatabase;

class TestDataset : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Uses the connection that tdb holds, and is declared after it so that it is also destroyed
    // before it.
    std::unique_ptr<Database> db;

    // No database is named here, so the query runs on the default one, which init sets up as
    // "Data_Base".
    std::unique_ptr<Query> query(const QString& sql)
    {
        auto q = std::make_unique<Query>();
        q->setObjectName("Q_Teste");
        q->setSql(sql);
        return q;
    }
    // A list with its update object, as the editing windows use it.
    std::unique_ptr<Query> editableList(UpdateSql& upd)
    {
        auto q = query("select id \"Código\", nome \"Nome\", valor \"Valor\" from tst order by id");
        // Parameters carry the captions of the select, not the column names. The modify writes the
        // key from its new value and finds the row by the old one, so a changed key still reaches
        // the right row.
        upd.insertSql =
            QStringList{"insert into tst (id, nome, valor)", "values (:\"Código\", :\"Nome\", :\"Valor\")"};
        upd.modifySql = QStringList{"update tst set id = :\"Código\", nome = :\"Nome\", valor = :\"Valor\"",
                                    "where id = :\"OLD_Código\""};
        upd.deleteSql = QStringList{"delete from tst where id = :\"OLD_Código\""};
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        return q;
    }
    // The same list reading each row's version.
    std::unique_ptr<Query> versionedList(UpdateSql& upd)
    {
        // Only the select differs. The three statements stay as they are, because UpdateSql::apply
        // adds the version condition and the RETURNING clause by itself.
        auto q = editableList(upd);
        q->setSql("select id \"Código\", nome \"Nome\", valor \"Valor\", xmin versao_registro from tst "
                  "order by id");
        return q;
    }
    // Asks the server and not the dataset, so changes that are still cached do not count.
    int count(const QString& where = "true")
    {
        return tdb->scalar("select count(*) from tst where " + where).toInt();
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        // Row 1 has a value in each column, row 2 has Nulls in valor, quando and foto, and row 3
        // mixes both. The tests below count on these ids, names and values.
        tdb->exec("create table tst (id numeric primary key, nome text not null, valor numeric,"
                  " quando timestamp(0), foto bytea, ativo numeric check (ativo in (0, 1)));"
                  "insert into tst values (1, 'Um', 10.5, '2026-12-16 08:30:00', '\\x00ff10', 1),"
                  " (2, 'Dois', null, null, null, 0), (3, 'Três', 3, '2026-12-17', null, 1);");
        db = std::make_unique<Database>("Data_Base");
        db->attachHandle(tdb->handle());
    }
    void cleanup()
    {
        // db still holds the handle of tdb, so it has to go first.
        db.reset();
        tdb.reset();
    }

    void typesAndCaptions()
    {
        auto q =
            query("select id \"Código\", nome \"Nome\", valor, quando \"Data Emissão\", foto, ativo from tst "
                  "where id = :ID");
        // Parameter names ignore case: "id" here and "ID" further down both reach :ID. Field names
        // do the same, accented letters included, as "CÓDIGO" and "código" show.
        q->paramByName("id").setValue(1.0);
        q->open();
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(q->fieldByName("CÓDIGO")->value().typeId(), int(QMetaType::Double));
        QCOMPARE(q->fieldByName("código")->asFloat(), 1.0);
        // The stored 10.5 is displayed with a decimal comma.
        QCOMPARE(q->fieldByName("VALOR")->displayText(), QString("10,5"));
        QCOMPARE(q->fieldByName("Data Emissão")->asDateTime(), QDateTime(QDate(2026, 12, 16), QTime(8, 30)));
        // The length is given because the first byte is zero; without it the literal would end
        // there and the expected array would be empty.
        QCOMPARE(q->fieldByName("foto")->asBytes(), QByteArray("\x00\xff\x10", 3));
        QVERIFY(!q->findField("inexistente"));
        QVERIFY_THROWS_EXCEPTION(DbError, q->fieldByName("inexistente"));
        q->close();
        // Row 2 is read through the same query object, so its Nulls must replace the values left
        // from row 1.
        q->paramByName("ID").setValue(2.0);
        q->open();
        QVERIFY(q->fieldByName("valor")->isNull());
        QVERIFY(q->fieldByName("Data Emissão")->value().isNull());
    }

    // A parameter without a value is an error that names the parameter, while one cleared on
    // purpose is sent as Null. Forgetting a value therefore cannot pass for an empty result.
    void parameterNamedButNotGiven()
    {
        auto q = query("select * from tst where id = :ID and nome = :NOME");
        q->paramByName("ID").setValue(1.0);
        try {
            q->open();
            QFAIL("opened without a value for NOME");
        } catch (const DbError& e) {
            QVERIFY2(QString(e.what()).contains("NOME"), e.what());
        }
        // The refused opening leaves the query closed, and it can be opened once the value is
        // there.
        QVERIFY(!q->isActive());
        q->paramByName("NOME").clear(); // an explicit Null is a value
        q->open();
        // In SQL nome = Null is not true for a row, so the list opens with no records.
        QCOMPARE(q->recordCount(), 0);
    }

    void hostileValuesAreData()
    {
        // Quotes, comment marks, dollar quotes, a parameter name and a very long text would each
        // change or break the statement if they were pasted into it. Sent as bound values they are
        // just names that no row has.
        const QStringList hostile{"x'; drop table tst; --",
                                  "' or '1'='1",
                                  "Três\"; delete from tst",
                                  "%",
                                  "_",
                                  "/* */",
                                  "$$",
                                  ":ID",
                                  QString(10000, 'a')};
        for (const QString& v : hostile) {
            auto q = query("select count(*) n from tst where nome = :NOME or nome like :NOME");
            q->paramByName("NOME").setValue(v);
            q->open();
            // As a LIKE pattern "%" matches all three names. "_" matches names of one character,
            // and there are none; the other texts match nothing either.
            QCOMPARE(q->fieldByName("n")->asInteger(), v == "%" ? 3 : (v == "_" ? 0 : 0));
        }
        // The table still exists and has its three rows, so none of the texts ran as SQL.
        QCOMPARE(count(), 3);
    }

    void navigationAndBookmarks()
    {
        auto q = query("select id, nome from tst order by id");
        int scrolls = 0;
        q->afterScroll = [&](Dataset&) {
            ++scrolls;
        };
        q->open();
        QVERIFY(q->bof());
        QCOMPARE(q->fieldByName("id")->asInteger(), 1);
        q->next();
        q->next();
        QCOMPARE(q->fieldByName("nome")->asString(), QString("Três"));
        // Standing on the last record is not yet the end. From record 1 two steps reach record 3,
        // and only the third step, which finds nothing to move to, sets eof and stays on record 3.
        // Loops of the form "until eof" rely on this to visit the last record.
        QVERIFY(!q->eof());
        q->next();
        QVERIFY(q->eof());
        QCOMPARE(q->fieldByName("id")->asInteger(), 3);
        const auto mark = q->bookmark();
        q->first();
        QVERIFY(q->gotoBookmark(mark));
        QCOMPARE(q->fieldByName("id")->asInteger(), 3);
        // With the option "dois" finds "Dois"; without it the same search fails two lines below.
        QVERIFY(q->locate("NOME", "dois", Dataset::CaseInsensitive));
        QCOMPARE(q->fieldByName("id")->asInteger(), 2);
        QVERIFY(!q->locate("nome", "dois"));
        // Several fields are separated by semicolons and their values are listed in the same
        // order.
        QVERIFY(q->locate("id;nome", {1.0, "Um"}));
        QVERIFY(scrolls >= 4);
        q->close();
        // A bookmark lasts as long as the opening it was taken in; closing the dataset makes it
        // invalid.
        QVERIFY(!q->bookmarkValid(mark));
    }

    void statesAndEvents()
    {
        UpdateSql upd;
        auto q = editableList(upd);
        QStringList seen;
        q->afterOpen = [&](Dataset&) {
            seen << "afterOpen";
        };
        q->afterInsert = [&](Dataset& d) {
            seen << "afterInsert";
            d.fieldByName("Valor")->setValue(0.0);
        };
        // Abort thrown from the event stops the post before the row is stored in the cache. The
        // first post is refused because Nome is still empty, and the second passes.
        q->beforePost = [&](Dataset& d) {
            seen << "beforePost";
            if (d.fieldByName("Nome")->asString().isEmpty())
                throw Abort();
        };
        q->afterPost = [&](Dataset&) {
            seen << "afterPost";
        };
        q->afterDelete = [&](Dataset&) {
            seen << "afterDelete";
        };
        QCOMPARE(q->state(), DatasetState::Inactive);
        q->open();
        QCOMPARE(q->state(), DatasetState::Browse);
        q->append();
        QCOMPARE(q->state(), DatasetState::Insert);
        q->fieldByName("Código")->setValue(4.0);
        QVERIFY_THROWS_EXCEPTION(Abort, q->post()); // the event refuses: still inserting
        QCOMPARE(q->state(), DatasetState::Insert);
        q->fieldByName("Nome")->setAsString("Quatro");
        q->post();
        QCOMPARE(q->state(), DatasetState::Browse);
        // The posted row counts in the list at once, although no applyUpdates has sent it to the
        // server.
        QCOMPARE(q->recordCount(), 4);
        q->first();
        q->edit();
        QCOMPARE(q->state(), DatasetState::Edit);
        q->fieldByName("Nome")->setValue("Mudado");
        QVERIFY(q->fieldByName("Nome")->isModified());
        QCOMPARE(q->fieldByName("Nome")->oldValue().toString(), QString("Um"));
        // Cancel puts the loaded value back, the same one that oldValue returned during the edit.
        q->cancel();
        QCOMPARE(q->fieldByName("Nome")->asString(), QString("Um"));
        // beforePost appears twice, for the refused post and the accepted one, but afterPost once.
        // The cancelled edit adds nothing.
        QCOMPARE(seen, (QStringList{"afterOpen", "afterInsert", "beforePost", "beforePost", "afterPost"}));
        QVERIFY_THROWS_EXCEPTION(DbError, q->fieldByName("Valor")->setAsString("doze"));
    }

    void cachedUpdatesApplyWithOldKey()
    {
        UpdateSql upd;
        auto q = editableList(upd);
        q->open();
        q->append(); // a row not yet posted is not in the cache
        QVERIFY(!q->updatesPending());
        q->cancel();
        q->locate("Código", 2.0);
        q->edit();
        q->fieldByName("Código")->setValue(20.0); // the key itself changes: modify must use the old one
        // Typed text follows Brazilian notation: the point groups thousands and the comma starts
        // the decimals, so "1.234,5" becomes 1234.5.
        q->fieldByName("Valor")->setAsString("1.234,5");
        q->post();
        q->locate("Código", 3.0);
        q->deleteRecord();
        q->append();
        q->fieldByName("Código")->setValue(5.0);
        q->fieldByName("Nome")->setValue("Cinco");
        q->post();
        QVERIFY(q->updatesPending());
        QCOMPARE(count(), 3); // nothing reached the server yet
        {
            // Applying and settling are separate steps. applyUpdates sends the changes, and
            // commitUpdates empties the cache only after the server has committed. Settling
            // earlier would lose the user's changes if the commit failed.
            Transaction t(*db);
            q->applyUpdates();
            t.commit();
        }
        q->commitUpdates();
        QVERIFY(!q->updatesPending());
        // One result shows all three kinds of change: row 2 became 20 with a new value, row 3 is
        // gone and row 5 was added. The dash stands for the Null in valor of the new row.
        QCOMPARE(
            tdb->scalar(
                "select string_agg(id || ':' || nome || ':' || coalesce(valor::text, '-'), ',' order by id)"
                " from tst"),
            QString("1:Um:10.5,5:Cinco:-,20:Dois:1234.5"));
    }

    void keptFieldsSurviveReopen()
    {
        auto q = query("select id \"Código\", nome \"Nome\" from tst order by id");
        q->open();
        // Windows may hold a Field pointer while the dataset is closed and opened again, so the
        // object and its label must survive even when the statement changes.
        Field* nome = q->fieldByName("Nome");
        nome->setDisplayLabel("Nome do Produtor");
        q->refresh();
        QCOMPARE(q->fieldByName("Nome"), nome);
        QCOMPARE(nome->asString(), QString("Um"));
        QCOMPARE(nome->displayLabel(), QString("Nome do Produtor"));
        // Columns swap places: the kept field follows its column.
        q->close();
        q->setSql("select nome \"Nome\", id \"Código\" from tst order by id");
        q->open();
        // The field finds its column by name, not by its former position: Nome was at index 1 and
        // is now at 0.
        QCOMPARE(nome->index(), 0);
        QCOMPARE(nome->asString(), QString("Um"));
        // A statement without the column: the kept field reads Null and refuses writes.
        q->close();
        q->setSql("select id \"Código\" from tst order by id");
        q->open();
        QVERIFY(nome->isNull());
        q->edit();
        // There is no column to take the value, so a write is an error and is not dropped
        // silently.
        QVERIFY_THROWS_EXCEPTION(DbError, nome->setValue("X"));
        q->cancel();
        q->close();
        q->setSql("select id \"Código\", nome \"Nome\" from tst order by id");
        q->open();
        // Once the column is back, the same field object serves it again.
        QCOMPARE(q->fieldByName("Nome"), nome);
        QCOMPARE(nome->asString(), QString("Um"));
    }

    // Cancelled changes put every row back where it was. A delete that did not go through
    // gives back the row being deleted; a row the user moved to afterwards stays current.
    void cancelKeepsOrderAndCurrent_data()
    {
        QTest::addColumn<QList<int>>("deleteAt"); // positions deleted in turn
        QTest::addColumn<bool>("insertFirst");    // a new row before the deletions
        QTest::addColumn<double>("current");      // current record before the cancel, -1: any
        QTest::addColumn<double>("expected");     // current record afterwards
        // Each row gives the positions to delete, and each position counts in the list as the
        // earlier deletions left it.
        QTest::newRow("first") << QList<int>{0} << false << -1.0 << 1.0;
        QTest::newRow("middle") << QList<int>{1} << false << -1.0 << 2.0;
        // Position 1 removes record 2 and position 0 then removes record 1. The last one deleted
        // becomes current again, hence 1.
        QTest::newRow("two: the last one deleted") << QList<int>{1, 0} << false << -1.0 << 1.0;
        // Deleting position 0 three times removes records 1, 2 and 3 in turn, so the list is empty
        // before the cancel and record 3 is current after it.
        QTest::newRow("the only row left") << QList<int>{0, 0, 0} << false << -1.0 << 3.0;
        QTest::newRow("last, current kept") << QList<int>{2} << false << 1.0 << 1.0;
        // The new row 9 goes in before record 2, giving 1, 9, 2, 3. Position 2 is then record 2,
        // which becomes current again while 9 disappears.
        QTest::newRow("after a new row") << QList<int>{2} << true << -1.0 << 2.0;
    }
    void cancelKeepsOrderAndCurrent()
    {
        QFETCH(QList<int>, deleteAt);
        QFETCH(bool, insertFirst);
        QFETCH(double, current);
        QFETCH(double, expected);
        UpdateSql upd;
        auto q = editableList(upd);
        q->open();
        if (insertFirst) {
            q->setCurrentRow(1);
            q->insert();
            q->fieldByName("Código")->setValue(9.0);
            q->fieldByName("Nome")->setValue("Nove");
            q->post();
        }
        for (int at : deleteAt) {
            q->setCurrentRow(at);
            q->deleteRecord();
        }
        // Moves the user away from the place of the deletion; the cancel must then leave this
        // record current.
        if (current >= 0)
            QVERIFY(q->locate("Código", current));
        q->cancelUpdates();
        // The rows are read by position, without navigating, so the current record compared below
        // is the one cancelUpdates chose.
        QList<double> order;
        for (int r = 0; r < q->recordCount(); ++r)
            order << q->valueAt(r, 0).toDouble();
        QCOMPARE(order, (QList<double>{1, 2, 3}));
        QCOMPARE(q->fieldByName("Código")->asFloat(), expected);
        QVERIFY(!q->updatesPending());
    }

    void failedApplyRollsBackEverything()
    {
        UpdateSql upd;
        auto q = editableList(upd);
        q->open();
        q->first();
        q->edit();
        q->fieldByName("Nome")->setValue("Alterado");
        q->post();
        q->append();
        q->fieldByName("Código")->setValue(9.0); // nome stays Null: not-null violation
        // The post succeeds because the dataset leaves the not-null rule to the server, which
        // applies it when the row is sent.
        q->post();
        try {
            // The transaction lives inside the try block, so the exception destroys it, and rolls
            // it back, before the handler runs.
            Transaction t(*db);
            q->applyUpdates();
            t.commit();
            QFAIL("a row without a name was stored");
        } catch (const DbError& e) {
            // 23502 is PostgreSQL's code for a not-null violation, which shows that the server
            // refused the row.
            QCOMPARE(e.sqlState(), QString("23502"));
            QVERIFY(e.fullText().startsWith("ERROR:  23502: "));
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(count("nome = 'Alterado'"), 0); // the first row's update went back too
        QVERIFY(q->updatesPending());            // and the user's changes are still there
        // With the changes kept, the user could correct the row and save again. Dropping them
        // restores the three loaded rows, including the first name.
        q->cancelUpdates();
        QCOMPARE(q->recordCount(), 3);
        q->first();
        QCOMPARE(q->fieldByName("Nome")->asString(), QString("Um"));
    }

    void rowChangedUnderneathIsRefused()
    {
        UpdateSql upd;
        auto q = editableList(upd);
        q->open();
        // A freshly opened dataset stands on its first record, here the row with id 1.
        q->edit();
        q->fieldByName("Nome")->setValue("X");
        q->post();
        // The row goes after the list has read it, so the modify matches nothing. This list has no
        // version; the refusal comes from the count of affected rows, as checkRowsAffected is on
        // by default.
        tdb->exec("delete from tst where id = 1");
        Transaction t(*db);
        QVERIFY_THROWS_EXCEPTION(DbError, q->applyUpdates());
    }

    // Two editors of one row: the one that saves second is refused instead of undoing the first,
    // reads the row as stored, and then saves over that; the version an editor stored counts only
    // once it is committed.
    void versionedRowIsStoredOnlyOverTheVersionItRead()
    {
        UpdateSql upd1, upd2;
        auto primeiro = versionedList(upd1), segundo = versionedList(upd2);
        primeiro->open();
        segundo->open();
        // Saves one field as a window would. There is no post: applyUpdates has to take the edit
        // that is still open. Each call is a transaction of its own, so each stored change gives
        // the row a new xmin.
        auto salva = [this](Query& q, const char* campo, const QVariant& valor, bool confirma = true) {
            q.edit();
            q.fieldByName(campo)->setValue(valor);
            Transaction t(*db);
            q.applyUpdates();
            if (!confirma)
                return; // rolled back when t goes
            t.commit();
            q.commitUpdates();
        };
        // The server returns a new version for this change, but the rollback undoes it. If the
        // dataset had already taken that version, the confirmed save two lines below would be
        // refused.
        salva(*primeiro, "Nome", "Primeiro", false);
        primeiro->cancelUpdates();
        salva(*primeiro, "Nome", "Primeiro");
        // Works because commitUpdates took over the version that the first save returned; with the
        // version read at opening it would be a conflict.
        salva(*primeiro, "Valor", 20.0); // its own second save goes over its first
        QCOMPARE(tdb->scalar("select nome || ' ' || valor from tst where id = 1"), QString("Primeiro 20"));

        // segundo still holds the version from before both saves. It changes only Valor, yet it is
        // refused, because its statement writes the whole row and would put the old name back.
        QVERIFY_THROWS_EXCEPTION(RecordConflict, salva(*segundo, "Valor", 99.0));
        // The refused 99 is still in the cache. It is dropped here because refreshRecord would
        // otherwise keep it as something the user typed.
        segundo->cancelUpdates();
        QCOMPARE(tdb->scalar("select nome || ' ' || valor from tst where id = 1"), QString("Primeiro 20"));
        // Brings in the stored name together with the current version, so the next save passes and
        // keeps "Primeiro".
        QVERIFY(segundo->refreshRecord());
        QCOMPARE(segundo->fieldByName("Nome")->asString(), QString("Primeiro"));
        salva(*segundo, "Valor", 99.0);
        QCOMPARE(tdb->scalar("select nome || ' ' || valor from tst where id = 1"), QString("Primeiro 99"));

        // A row deleted meanwhile is refused the same way.
        tdb->exec("delete from tst where id = 1");
        QVERIFY_THROWS_EXCEPTION(RecordConflict, salva(*primeiro, "Nome", "Outro"));
    }

    // Reading the row again takes what is stored and keeps what the user typed; a row that went
    // leaves the list. An edit that changed nothing writes nothing.
    void refreshRecordKeepsWhatTheUserTyped()
    {
        UpdateSql upd;
        auto q = versionedList(upd);
        q->open();
        // An update gives the row a new xmin even if it writes the same values, so an equal xmin
        // proves that no update ran.
        const QString versao = tdb->scalar("select xmin from tst where id = 1");
        q->edit();
        q->post();
        QVERIFY(!q->updatesPending());
        QCOMPARE(tdb->scalar("select xmin from tst where id = 1"), versao);

        q->edit();
        q->fieldByName("Nome")->setValue("Digitado");
        // Stands for another user who changes both fields while this edit is open. Nome was typed
        // here and stays "Digitado"; Valor was not touched here and becomes 77.
        tdb->exec("update tst set valor = 77, nome = 'Outro' where id = 1");
        QVERIFY(q->refreshRecord());
        QVERIFY(q->isEditing());
        QCOMPARE(q->fieldByName("Nome")->asString(), QString("Digitado"));
        QCOMPARE(q->fieldByName("Valor")->asFloat(), 77.0);
        // The version has to move along with the values, or the save that follows would be refused
        // as a conflict.
        QCOMPARE(q->fieldByName(UpdateSql::versionField)->asString(),
                 tdb->scalar("select xmin from tst where id = 1"));
        Transaction t(*db);
        q->applyUpdates();
        t.commit();
        QCOMPARE(tdb->scalar("select nome || ' ' || valor from tst where id = 1"), QString("Digitado 77"));

        // Settles the cache only after the commit, so the row has no pending change when it
        // disappears below.
        q->commitUpdates();
        tdb->exec("delete from tst where id = 1");
        // False tells the caller that the row no longer exists. The list drops from three rows to
        // two, and the next record, 2, becomes current.
        QVERIFY(!q->refreshRecord());
        QCOMPARE(q->recordCount(), 2);
        QCOMPARE(q->fieldByName("Código")->asFloat(), 2.0);
    }

    void transactionJoinsCallers()
    {
        db->startTransaction();
        {
            // A transaction is already open, so this object joins it and does not own it. Leaving
            // the block without a commit must not undo the caller's work.
            Transaction inner(*db);
            QVERIFY(!inner.ownsTransaction());
            auto q = query("insert into tst (id, nome) values (:ID, :NOME)");
            q->paramByName("ID").setValue(7.0);
            q->paramByName("NOME").setValue("Sete");
            // execSql returns the number of rows affected, here the one inserted.
            QCOMPARE(q->execSql(), 1);
        } // not the owner: no rollback here
        QVERIFY(db->inTransaction());
        // The row inserted inside the inner block goes with the outer rollback, because there was
        // only one transaction on the server.
        db->rollback();
        QCOMPARE(count("id = 7"), 0);
    }

    void handleChecks()
    {
        Database other("Outro");
        QVERIFY_THROWS_EXCEPTION(DbError, other.attachHandle(nullptr));
        // A second connection is opened for this, so that the one held by tdb stays alive for the
        // last step.
        pg_conn* dead = tdb->connect();
        tdb->killConnection(dead);
        pg_result* r = PQexec(dead, "select 1"); // lets libpq notice the loss
        PQclear(r);
        QVERIFY_THROWS_EXCEPTION(DbError, other.attachHandle(dead));
        // A refused handle still belongs to the caller, who has to close it.
        PQfinish(dead);
        other.attachHandle(tdb->handle()); // still usable after a refusal
        QVERIFY(other.isConnected());
    }

    void lostConnectionIsReported()
    {
        pg_conn* c = tdb->connect();
        Database lost("Perdido");
        lost.attachHandle(c);
        // The dataset layer can replace a lost session with a new one, as a later test shows.
        // Refusing new connections makes that attempt fail, so the loss has to reach the caller.
        tdb->refuseNewConnections();
        tdb->killConnection(c);
        Query q(nullptr, "Perdido");
        q.setSql("select 1");
        try {
            q.open();
            QFAIL("opened on a dead connection");
        } catch (const DbError& e) {
            QVERIFY2(!QString(e.what()).trimmed().isEmpty(), "no message");
            // Class 08 of the SQLSTATE codes covers connection errors.
            QCOMPARE(e.sqlState().left(2), QString("08"));
        }
        // The test opened this handle and closes it itself, so the Database must let go of it
        // first.
        lost.detachHandle();
        PQfinish(c);
    }

    void listsOpenedAgainArePreparedOncePerSession()
    {
        auto q = query("select nome from tst where id >= :ID order by id");
        // Opens the same query anew with another lower limit: names(1) gives three names and
        // names(2) gives the last two.
        auto names = [&](double from) {
            q->close();
            q->paramByName("ID").setValue(from);
            q->open();
            QStringList out;
            for (q->first(); !q->eof(); q->next())
                out << q->fieldByName("nome")->asString();
            return out;
        };
        QCOMPARE(names(1), (QStringList{"Um", "Dois", "Três"}));
        QCOMPARE(db->preparedCount(), 0); // a statement run once is not prepared
        QCOMPARE(names(2), (QStringList{"Dois", "Três"}));
        // The second opening prepares the statement, and the third reuses it, so the count stays
        // at 1.
        QCOMPARE(db->preparedCount(), 1);
        QCOMPARE(names(3), QStringList{"Três"});
        QCOMPARE(db->preparedCount(), 1);
        // pg_prepared_statements lists only the statements of the session that asks. The count is
        // meaningful because tdb->scalar uses the handle that db is attached to.
        QCOMPARE(tdb->scalar("select count(*) from pg_prepared_statements"), QString("1"));
        // ...and keeps one plan for it, however its parameters change.
        QCOMPARE(tdb->scalar("select current_setting('plan_cache_mode')"), QString("force_generic_plan"));

        // A list refreshed all day is prepared from its first opening.
        auto often = query("select nome from tst where id <= :ID order by id");
        often->setRefreshedOften(true);
        often->paramByName("ID").setValue(1.0);
        often->open();
        QCOMPARE(often->fieldByName("nome")->asString(), QString("Um"));
        QCOMPARE(db->preparedCount(), 2);

        // The module loaded again on the same session prepares under names of its own.
        Database again("Outra");
        // Two Database objects now share one server session. A statement name can be used once per
        // session, so equal names from both would make the second prepare fail.
        again.attachHandle(tdb->handle());
        Query other(nullptr, "Outra");
        other.setSql("select nome from tst where id >= :ID order by id");
        // The first round runs unprepared, the second prepares and the third reuses, so this
        // object counts 1 while the statements of db are left alone.
        for (int i = 0; i < 3; ++i) {
            other.close();
            other.paramByName("ID").setValue(2.0);
            other.open();
            QCOMPARE(other.recordCount(), 2);
        }
        QCOMPARE(again.preparedCount(), 1);
        other.close();
        again.detachHandle();

        // A new server session starts over: nothing prepared is taken for granted.
        db->setAnnounceReconnect(false);
        // Ends the server session, and its prepared statements end with it. Had db kept its old
        // list, the next opening would execute a name the new session does not know.
        tdb->killConnection(tdb->handle());
        QTest::qWait(100); // the server's farewell reaches the socket
        QCOMPARE(names(1).size(), 3);
        // The first opening on the new session counts as a first run again, and the second one
        // prepares the statement.
        QCOMPARE(db->preparedCount(), 0);
        QCOMPARE(names(2).size(), 2);
        QCOMPARE(db->preparedCount(), 1);
    }

    void detachClosesDatasets()
    {
        auto q = query("select * from tst");
        q->open();
        // The dataset closes with the connection it was opened on and does not stay active without
        // one.
        db->detachHandle();
        QVERIFY(!q->isActive());
    }

    void memoryDatasetAndModel()
    {
        MemoryDataset m;
        m.addField("Coluna", FieldType::Text);
        m.addField("Valor", FieldType::Number);
        m.open();
        DatasetModel model(&m);
        // Verifies the model's answers and signals during the whole test and reports a mistake as
        // a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 2);
        m.append();
        m.fieldByName("coluna")->setValue("Peso");
        m.fieldByName("valor")->setValue(15230.0);
        m.post();
        m.fieldByName("Valor")->setDisplayFormat("#,0 kg");
        QCOMPARE(model.rowCount(), 1);
        // The pattern is written with a comma but shown with the Brazilian grouping point: 15230
        // becomes "15.230 kg".
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QString("15.230 kg"));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Coluna"));
        m.deleteRecord();
        QCOMPARE(model.rowCount(), 0);
        m.append();
        // A row without values can be posted here; emptyDataset then removes it, and the model
        // must follow.
        m.post();
        m.emptyDataset();
        QCOMPARE(model.rowCount(), 0);
    }

    // Every change of the rows reaches the item model as its views expect it: announced before
    // it happens (the checker compares the rows before and after), not as a reset.
    void modelIsToldOfEveryRowChange_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<double>>("codes"); // the rows the model shows afterwards
        // "row 1" is a position counted from 0, so it stands on record 2 and the new row goes in
        // before it.
        QTest::newRow("insert in the middle, posted")
            << QStringList{"row 1", "insert 9", "post"} << QList<double>{1, 9, 2, 3};
        QTest::newRow("append, cancelled") << QStringList{"append 9", "cancel"} << QList<double>{1, 2, 3};
        // After the first delete the list is 2, 3, so "row 1" is record 3. The cancel brings both
        // records back in their old places.
        QTest::newRow("deletes, then all cancelled")
            << QStringList{"row 0", "delete", "row 1", "delete", "cancelUpdates"} << QList<double>{1, 2, 3};
        // The new row sits at position 2 and is still current after the post, so the delete
        // removes it and not record 3.
        QTest::newRow("delete of a new row")
            << QStringList{"row 2", "insert 9", "post", "delete"} << QList<double>{1, 2, 3};
        // "gone" deletes on the server behind the dataset's back; the list learns of it when the
        // record is read again.
        QTest::newRow("the last row gone from the server")
            << QStringList{"row 2", "gone 3", "refreshRecord"} << QList<double>{1, 2};
        QTest::newRow("refresh after a delete elsewhere")
            << QStringList{"gone 2", "refresh"} << QList<double>{1, 3};
        QTest::newRow("closed and opened again") << QStringList{"close", "open"} << QList<double>{1, 2, 3};
        // Each delete takes the current record, so three of them empty the list, and applying must
        // not bring a row back.
        QTest::newRow("every row deleted, then saved")
            << QStringList{"delete", "delete", "delete", "apply"} << QList<double>{};
    }
    void modelIsToldOfEveryRowChange()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<double>, codes);
        UpdateSql upd;
        auto q = editableList(upd);
        q->open();
        DatasetModel model(q.get());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counts resets apart from the checker, because a reset passes its tests but makes a view
        // lose its selection and scroll position.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        bool resetExpected = false;
        for (const QString& step : steps) {
            // Splits a step at its first blank: "insert 9" gives the verb "insert" and the
            // argument 9. A step without an argument gives 0, which its branch does not use.
            const QString verb = step.section(' ', 0, 0);
            const double arg = step.section(' ', 1).toDouble();
            if (verb == "row") {
                q->setCurrentRow(int(arg));
            } else if (verb == "insert" || verb == "append") {
                verb == "insert" ? q->insert() : q->append();
                q->fieldByName("Código")->setValue(arg);
                q->fieldByName("Nome")->setValue("Novo");
            } else if (verb == "post") {
                q->post();
            } else if (verb == "cancel") {
                q->cancel();
            } else if (verb == "delete") {
                q->deleteRecord();
            } else if (verb == "gone") {
                tdb->exec(QString("delete from tst where id = %1").arg(arg));
            } else if (verb == "refreshRecord") {
                // The steps use this verb only after the current record was deleted on the server,
                // so false is the expected answer.
                QVERIFY(!q->refreshRecord());
            } else if (verb == "apply") {
                Transaction t(*db);
                q->applyUpdates();
                t.commit();
                q->commitUpdates();
            } else {
                resetExpected = true; // the rows are read anew: the one change a reset tells
                if (verb == "cancelUpdates")
                    q->cancelUpdates();
                else if (verb == "refresh")
                    q->refresh();
                else if (verb == "close")
                    q->close();
                else
                    q->open();
            }
            // The model has to agree with the dataset after each step, also while the dataset is
            // closed, and not just at the end.
            QCOMPARE(model.rowCount(), q->recordCount());
        }
        // Works in both directions: a reset must come when the rows are read anew, and must not
        // come for a single insert, delete or cancel.
        QCOMPARE(!resets.isEmpty(), resetExpected);
        QList<double> shown;
        for (int r = 0; r < model.rowCount(); ++r)
            shown << model.index(r, 0).data(Qt::EditRole).toString().toDouble();
        QCOMPARE(shown, codes);
    }

    // A new row the before-insert event refuses leaves the rows and the current one as they were,
    // and nobody was told of a row.
    void refusedNewRowChangesNothing_data()
    {
        QTest::addColumn<bool>("append");
        QTest::newRow("insert") << false;
        QTest::newRow("append") << true;
    }
    void refusedNewRowChangesNothing()
    {
        QFETCH(bool, append);
        auto q = query("select id, nome from tst order by id");
        q->open();
        q->setCurrentRow(1);
        DatasetModel model(q.get());
        // This signal comes before the rows change, so an empty spy shows that the insertion was
        // not even announced.
        QSignalSpy announced(&model, &QAbstractItemModel::rowsAboutToBeInserted);
        QSignalSpy moved(q.get(), &Dataset::currentRowChanged);
        q->beforeInsert = [](Dataset& d) {
            // The event runs before the new row exists, so a handler can still look at the record
            // the user was on.
            QCOMPARE(d.currentRow(), 1); // still where the user was
            throw Abort();
        };
        // Both ways of adding a row must let Abort through to the caller, whatever place the row
        // would have had.
        QVERIFY_THROWS_EXCEPTION(Abort, append ? q->append() : q->insert());
        QCOMPARE(q->currentRow(), 1);
        QCOMPARE(q->recordCount(), 3);
        QCOMPARE(q->state(), DatasetState::Browse);
        // Position 1 holds record 2, so the fields must still read that record and not an empty
        // new row.
        QCOMPARE(q->fieldByName("id")->asInteger(), 2);
        QVERIFY(announced.isEmpty());
        QVERIFY(moved.isEmpty());
    }
};

TULKA_DATABASE_TEST_MAIN(TestDataset)
#include "tst_dataset.moc"
