// Changes other workstations commit reach the session as one announcement per transaction and
// order, of the companies it follows only, read from the socket without polling; after the
// connection is cut it is made anew by itself, listens again and asks for one full refresh.
#include "Database.h"
#include "OrderChanges.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <libpq-fe.h>
#include <memory>

using namespace tulka;
using tulka::test::TestDatabase;

namespace {
const char* const plant = R"SQL(
insert into tulka_mat.estado (uf) values ('MT');
insert into tulka_fis.empresa (codigo_empresa, razao_social, uf) values (1, 'Um', 'MT'), (2, 'Dois', 'MT');
insert into tulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo)
     values (1, 1, 'Abate 1', 'M'), (2, 2, 'Abate 2', 'M');
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao)
     values (101, 1, 1, 'AP'), (102, 1, 1, 'AP'), (201, 2, 2, 'AP'), (999, 1, 1, 'AP');
)SQL";

using Changes = QList<QPair<int, double>>;

Changes taken(QSignalSpy& spy)
{
    Changes list;
    for (const QList<QVariant>& args : std::as_const(spy))
        list.append({args.at(0).toInt(), args.at(1).toDouble()});
    return list;
}
} // namespace

class OrderChangesTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatabase> tdb;
    pg_conn* b = nullptr; // the workstation that follows
    std::unique_ptr<Database> db;

    // A marker change of order 999 from the other workstation, waited for: everything the
    // other one committed before it has arrived by then.
    void waitForMarker(QSignalSpy& spy)
    {
        tdb->exec(
            "update tulka_pec.ordem_compra_gado set usuario = 'marca' where id_ordem_compra_gado = 999");
        QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty() && spy.last().at(1).toDouble() == 999, 5000);
        spy.removeLast();
    }

private Q_SLOTS:
    void init()
    {
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(plant);
        b = tdb->connect();
        db = std::make_unique<Database>(QStringLiteral("Avisos"));
        db->attachHandle(b);
        db->setWaitIndicatorDelay(-1);
    }
    void cleanup()
    {
        db.reset();
        PQfinish(b);
        b = nullptr;
        tdb.reset();
    }

    void oneAnnouncementPerTransactionAndOrderOfFollowedCompanies()
    {
        OrderChanges& changes = OrderChanges::of(*db);
        QVERIFY(changes.follow(1));
        QSignalSpy spy(&changes, &OrderChanges::orderChanged);
        // Many rows of two orders and of another company's order, in one transaction.
        tdb->exec("begin;"
                  " update tulka_pec.ordem_compra_gado set usuario = 'a' where id_ordem_compra_gado in "
                  "(101, 201);"
                  " insert into tulka_pec.recebimento_gado (id_ordem_compra_gado) values (101), (101), "
                  "(102), (201);"
                  " insert into tulka_pec.pesagem_gado (id_ordem_compra_gado) values (101), (102);"
                  " commit;");
        // A rolled-back change announces nothing.
        tdb->exec(
            "begin; update tulka_pec.ordem_compra_gado set usuario = 'x' where id_ordem_compra_gado = 102;"
            " rollback;");
        waitForMarker(spy);
        Changes got = taken(spy);
        std::sort(got.begin(), got.end());
        QCOMPARE(got, (Changes{{1, 101}, {1, 102}}));
    }

    // Rows that reach their order through a receipt, an item or an invoice; removals too.
    void changesBelowTheReceiptNameTheirOrder()
    {
        tdb->exec(
            "insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Bovino', 'M');"
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado)"
            "     values (11, 102), (12, 101);"
            "insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
            "     id_especie_gado) values (21, 11, 1)");
        OrderChanges& changes = OrderChanges::of(*db);
        QVERIFY(changes.follow(1));
        QSignalSpy spy(&changes, &OrderChanges::orderChanged);
        tdb->exec(
            "update tulka_pec.item_recebimento_gado set quantidade = 3 where id_item_recebimento_gado = 21");
        waitForMarker(spy);
        QCOMPARE(taken(spy), (Changes{{1, 102}}));
        spy.clear();
        tdb->exec("delete from tulka_pec.recebimento_gado where id_recebimento_gado = 12");
        waitForMarker(spy);
        QCOMPARE(taken(spy), (Changes{{1, 101}}));
    }

    void ownChangesAreNotEchoedAndNoCompanyWithoutRight()
    {
        OrderChanges& changes = OrderChanges::of(*db);
        QVERIFY(!changes.follow(99)); // no such company: nothing to follow
        QVERIFY(changes.follow(1));
        QSignalSpy spy(&changes, &OrderChanges::orderChanged);
        db->exec("update tulka_pec.ordem_compra_gado set usuario = 'eu' where id_ordem_compra_gado = 101");
        waitForMarker(spy);
        QCOMPARE(taken(spy), Changes{});
    }

    void aCutConnectionIsMadeAnewAndFollowsAgain()
    {
        OrderChanges& changes = OrderChanges::of(*db);
        QVERIFY(changes.follow(1));
        QSignalSpy resynced(&changes, &OrderChanges::resynced);
        QSignalSpy spy(&changes, &OrderChanges::orderChanged);
        const int pid = PQbackendPID(b);
        tdb->killConnection(b);
        // Nobody runs a statement: the listener notices the loss on its socket and reconnects.
        QTRY_COMPARE_WITH_TIMEOUT(resynced.count(), 1, 10000);
        QVERIFY(PQbackendPID(b) != pid);
        tdb->exec(
            "update tulka_pec.ordem_compra_gado set usuario = 'depois' where id_ordem_compra_gado = 102");
        QTRY_COMPARE_WITH_TIMEOUT(taken(spy), (Changes{{1, 102}}), 5000);
    }
};

TULKA_DATABASE_TEST_MAIN(OrderChangesTest)
#include "tst_order_changes.moc"
