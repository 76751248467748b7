// Two workstations of one plant, each with its own session: what A stores (a truck received,
// a weighing, the order's receipts closed) shows on B's board and B's open order detail by
// itself, within a second, with B's current row kept — also after B's connection was cut.
#include "AvisoOutraEstacao.h"
#include "DBGrid.h"
#include "Database.h"
#include "OrderChanges.h"
#include "OrderPlant.h"
#include "QuadroAoVivo.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TestDatabase.h"
#include "widgets/TDBEdit.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <libpq-fe.h>
#include <memory>

using namespace tulka;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
const char* const plant = R"SQL(
insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Boi', 'M'), (2, 'Vaca', 'F');
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, valor_total)
select g, 1, 10, current_date + 1, 'AP', 1, 2, 1, 1000 from generate_series(101, 140) g;
insert into tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade) values (103, 1, 40);
)SQL";

// One desk: a session of its own; B's windows read through the module's database component.
struct Estacao
{
    pg_conn* conn = nullptr;
    std::unique_ptr<Database> db;

    Estacao(const TestDatabase& tdb, const QString& name)
    {
        conn = tdb.connect();
        db = std::make_unique<Database>(name);
        db->attachHandle(conn);
        db->setWaitIndicatorDelay(-1);
        db->exec("CALL pkg_tulka.set_empresa(1)");
        db->captureSession();
    }
    ~Estacao()
    {
        db.reset();
        PQfinish(conn);
    }
};

// A stores, as any clerk's save does, on the module's data layer: the statements (separated by
// ";") in one transaction.
void storeAsA(Estacao& a, const QString& sql)
{
    a.db->startTransaction();
    for (const QString& statement : sql.split(u';', Qt::SkipEmptyParts))
        a.db->exec(statement);
    a.db->commit();
}
} // namespace

class TestEstacoesAoVivo : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    std::unique_ptr<Estacao> a, b;

    static QVariant boardValue(TF_RecebimentoGado& board, double order, const char* field)
    {
        Query* q = board.MainTable;
        const int key = q->fieldByName(QStringLiteral("Número Ordem Compra"))->index();
        const int column = q->fieldByName(QString::fromUtf8(field))->index();
        for (int row = 0; row < q->recordCount(); ++row)
            if (q->valueAt(row, key).toDouble() == order)
                return q->valueAt(row, column);
        return {};
    }
    static double currentOrder(TF_RecebimentoGado& board)
    {
        return board.MainTable->fieldByName(QStringLiteral("Número Ordem Compra"))->asFloat();
    }

private Q_SLOTS:
    void initTestCase() { qputenv("ClientName", "ESTACAO-B"); }
    void init()
    {
        abrePlanta(QString::fromUtf8(test::orderPlant) + QString::fromUtf8(plant));
        a = std::make_unique<Estacao>(*tdb, QStringLiteral("Estacao_A"));
        b = std::make_unique<Estacao>(*tdb, QStringLiteral("Data_Base"));
    }
    void cleanup()
    {
        a.reset();
        b.reset();
        fechaPlanta();
    }

    void boardAndDetailFollowTheOtherWorkstation()
    {
        TF_RecebimentoGado board;
        board.resize(900, 300); // fewer rows than orders: the list scrolls
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QCOMPARE(board.MainTable->recordCount(), 40);
        // B stands on an order far down the list, scrolled to it, and selects it.
        QVERIFY(board.MainTable->locate(QStringLiteral("Número Ordem Compra"), 135.0));
        board.DBGrid1->selectRow(board.MainTable->currentRow());
        board.DBGrid1->scrollTo(board.DBGrid1->currentIndex());
        const int scroll = board.DBGrid1->verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        QSignalSpy refreshed(board.aoVivo(), &QuadroAoVivo::atualizado);

        // A receives a truck with 12 oxen for order 103.
        QElapsedTimer shown;
        shown.start();
        storeAsA(
            *a,
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
            " id_entidade_proprietario, id_propriedade_rural) values (11, 103, 1, 1);"
            "insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)"
            "     values (11, 1, 12)");
        QTRY_COMPARE_WITH_TIMEOUT(boardValue(board, 103, "Quantidade Recebida").toInt(), 12, 1000);
        qInfo("received truck on B's board after %lld ms", shown.elapsed());
        QCOMPARE(currentOrder(board), 135.0);
        QCOMPARE(board.DBGrid1->currentIndex().row(), board.MainTable->currentRow());
        QCOMPARE(board.DBGrid1->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(board.DBGrid1->selectionModel()->selectedRows().first().row(),
                 board.MainTable->currentRow());
        QCOMPARE(board.DBGrid1->verticalScrollBar()->value(), scroll);
        QCOMPARE(board.LB_GeralRecebido->text(), QString("12"));

        // B opens order 103's detail (as the board does, without its modal loop).
        QVERIFY(board.MainTable->locate(QStringLiteral("Número Ordem Compra"), 103.0));
        TF_RecebimentoGadoDetalhe* detail = board.detalhe();
        detail->setOrdem(board.MainTable, 1);
        detail->show();
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        QCOMPARE(detail->Q_Recebimento->recordCount(), 1);
        QCOMPARE(detail->Q_Pesagem->recordCount(), 0);

        // A stores the truck's weighing, then a second truck.
        shown.restart();
        storeAsA(
            *a, "insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara,"
                "     peso_liquido, placa_caminhao) values (51, 103, 30000, 12000, 18000, 'ABC1D23')");
        QTRY_COMPARE_WITH_TIMEOUT(detail->Q_Pesagem->recordCount(), 1, 1000);
        qInfo("weighing in B's detail after %lld ms", shown.elapsed());
        shown.restart();
        storeAsA(
            *a,
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
            " id_entidade_proprietario, id_propriedade_rural) values (12, 103, 1, 1);"
            "insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)"
            "     values (12, 1, 8)");
        QTRY_COMPARE_WITH_TIMEOUT(detail->Q_Recebimento->recordCount(), 2, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->LB_TotalGeral->text(), QString("20"), 1000);
        qInfo("second truck in B's detail after %lld ms", shown.elapsed());
        QCOMPARE(currentOrder(board), 103.0);

        // A closes the order's receipts: B's detail shows them closed, the board the situation.
        shown.restart();
        storeAsA(*a, "CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        QTRY_COMPARE_WITH_TIMEOUT(detail->B_FecharRecebimento->text(), QString("&Reabrir"), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(boardValue(board, 103, "Situação").toString(), QString("RE"), 1000);
        qInfo("closing on B after %lld ms", shown.elapsed());
        QVERIFY(!detail->SpeedButton5->isEnabled()); // no new receipts on a closed order
        QCOMPARE(currentOrder(board), 103.0);
        QCOMPARE(detail->idOrdemCompra(), 103.0);
        QVERIFY(detail->isVisible());
        detail->hide();
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(refreshed.count() >= 3);
    }

    // B has a receipt open and is typing when A changes it, then closes the order: B reads it in
    // the window, and what B typed stays until B chooses.
    void anOpenReceiptEditorTellsOfChangesElsewhere()
    {
        storeAsA(
            *a,
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, "
            "id_entidade_proprietario, id_propriedade_rural)"
            "     values (11, 103, 'conferente', 1, 1);"
            "insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)"
            "     values (11, 1, 12)");
        TF_RecebimentoGado board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(board.MainTable->locate(QStringLiteral("Número Ordem Compra"), 103.0));
        TF_RecebimentoGadoDetalhe* detail = board.detalhe();
        detail->setOrdem(board.MainTable, 1);
        detail->show();
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        auto editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detail);
        QVERIFY(detail->Q_Recebimento->locate(QStringLiteral("Número Recebimento"), 11.0));
        detail->Q_Recebimento->edit();
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        QVERIFY(!editor->L_AvisoOutraEstacao->isVisible());
        // B types the travel time.
        QLineEdit* tempo = editor->DBE_TempoViagemCabecalho;
        QVERIFY(tempo->isVisible() && !tempo->isReadOnly());
        tempo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tempo->hasFocus());
        tempo->selectAll();
        QTest::keyClicks(tempo, "0230");
        const QString digitado = tempo->text();
        QVERIFY2(digitado.contains("2:30"), qPrintable(digitado));

        storeAsA(*a, "update tulka_pec.recebimento_gado set observacao = 'placa conferida' where "
                     "id_recebimento_gado = 11");
        QTRY_VERIFY_WITH_TIMEOUT(editor->L_AvisoOutraEstacao->isVisible(), 1000);
        QCOMPARE(editor->L_AvisoOutraEstacao->text(),
                 QString("Este recebimento foi alterado em outra estação."));
        QCOMPARE(tempo->text(), digitado);
        QCOMPARE(detail->Q_Recebimento->state(), DatasetState::Edit);

        storeAsA(*a, "CALL pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        QTRY_COMPARE_WITH_TIMEOUT(editor->L_AvisoOutraEstacao->text(),
                                  QString("Este recebimento foi fechado em outra estação."), 1000);
        QCOMPARE(tempo->text(), digitado);
        // The detail under the editor waits: the row being typed is not read again under it.
        QCOMPARE(detail->Q_Recebimento->state(), DatasetState::Edit);
        detail->Q_Recebimento->cancel();
        editor.reset();
        detail->hide();
        QVERIFY(messages->shown.isEmpty());
    }

    // B's connection is cut while nobody works at B: it is made anew by itself, the board
    // read once, and A's later changes keep arriving.
    void afterTheConnectionIsCutBKeepsFollowing()
    {
        TF_RecebimentoGado board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(board.MainTable->locate(QStringLiteral("Número Ordem Compra"), 120.0));
        QSignalSpy resynced(&OrderChanges::of(*b->db), &OrderChanges::resynced);
        QSignalSpy refreshed(board.aoVivo(), &QuadroAoVivo::atualizado);
        const int pid = PQbackendPID(b->conn);
        tdb->killConnection(b->conn);
        // Meanwhile A works: the change made while B was away shows with the refresh after it.
        storeAsA(
            *a,
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado,"
            " id_entidade_proprietario, id_propriedade_rural) values (11, 103, 1, 1);"
            "insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade)"
            "     values (11, 1, 5)");
        QTRY_COMPARE_WITH_TIMEOUT(resynced.count(), 1, 15000);
        QVERIFY(PQbackendPID(b->conn) != pid);
        QTRY_COMPARE_WITH_TIMEOUT(boardValue(board, 103, "Quantidade Recebida").toInt(), 5, 5000);
        QCOMPARE(currentOrder(board), 120.0);
        // And what A does next arrives as before.
        QElapsedTimer shown;
        shown.start();
        storeAsA(*a,
                 "update tulka_pec.item_recebimento_gado set quantidade = 7 where id_recebimento_gado = 11");
        QTRY_COMPARE_WITH_TIMEOUT(boardValue(board, 103, "Quantidade Recebida").toInt(), 7, 1000);
        qInfo("change after the reconnection on B's board after %lld ms", shown.elapsed());
        QCOMPARE(currentOrder(board), 120.0);
        QVERIFY(messages->shown.isEmpty()); // B's clerk did nothing: nothing to tell
    }

    // While a menu or a message is open over B's board nothing moves under it; the refresh
    // comes when it closes.
    void noRefreshUnderAnOpenMenu()
    {
        TF_RecebimentoGado board;
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QSignalSpy refreshed(board.aoVivo(), &QuadroAoVivo::atualizado);
        QSignalSpy heldBack(board.aoVivo(), &QuadroAoVivo::adiado);
        board.PopupMenu1->popup(board.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(QApplication::activePopupWidget());
        storeAsA(*a, "update tulka_pec.ordem_compra_gado set observacao_recebimento = 'chegando'"
                     " where id_ordem_compra_gado = 104");
        QTRY_VERIFY_WITH_TIMEOUT(heldBack.count() >= 2, 5000);
        QCOMPARE(refreshed.count(), 0);
        board.PopupMenu1->close();
        QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 1, 5000);
    }
};

TULKA_DATABASE_TEST_MAIN(TestEstacoesAoVivo)
#include "tst_estacoes_ao_vivo.moc"
