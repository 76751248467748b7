// The receipt item window worked through its widgets over the receipt editor's item list:
// pens stored as they are confirmed, the heads check on closing, the order's lot number, and
// the pens that may not be deleted.
#include "DBGrid.h"
#include "Database.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TestDatabase.h"
#include "Typing.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace tulka;
using tulka::test::digita;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
// Receipt 11 of order 103 with item 111 (20 oxen); the order has two slaughter lots numbered
// 5, the second with a weighed carcass; order 104 has its own lot 7.
const char* const item111 = R"SQL(
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao, uf_placa, km_recebimento, data_emissao, data_chegada,
        codigo_motorista, motorista, minuta, pecuarista_principal) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23', 'MS', 92, localtimestamp(0), localtimestamp(0), 22, 'Motorista Seis',
   'M-1', 0);
update tulka_pec.ordem_compra_gado set data_abate = localtimestamp(0);
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
     values (111, 11, 1, 20);
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, situacao)
     values (104, 1, 10, 'AP');
insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) values
  (900, 103, 5, 1), (901, 103, 5, 2), (902, 104, 7, 1);
)SQL";
} // namespace

// Works the item window as a user would, by clicks and typed text, then compares what the widgets
// show, what the scripted messages recorded and what the tables hold. Each test first puts its
// special rows or parameters in the database and only then calls abre(), so that the window opens
// on them. The windows are held in members because they depend on each other: the editor is built
// on the detail, and the detail is given the query in ordens.
class TestItemCurral : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    std::unique_ptr<Query> ordens;
    std::unique_ptr<TF_RecebimentoGadoDetalhe> detalhe;
    // Declared after its parent, so that even the implicit destruction, which runs in reverse
    // order, takes the editor before the detail and the detail before the query.
    std::unique_ptr<TF_RecebimentoGadoDetalheRecebimento> editor;

    // The item window on item 111, shown as AlteraRegistro shows it but without its modal
    // loop, so the test works the window while it is open.
    TF_RecebimentoGadoDetalheRecebimentoDetalhe& abre()
    {
        editor.reset(); // a child of the detail: goes first
        // The detail was given a raw pointer to the query in ordens, so it has to be gone before
        // the next line replaces that query.
        detalhe.reset();
        ordens = std::make_unique<Query>();
        ordens->setSql(QStringList{
            "SELECT id_ordem_compra_gado \"Número Ordem Compra\" FROM tulka_pec.ordem_compra_gado",
            " WHERE id_ordem_compra_gado = 103"});
        ordens->open();
        detalhe = std::make_unique<TF_RecebimentoGadoDetalhe>();
        detalhe->setOrdem(ordens.get(), 1);
        detalhe->show();
        // QVERIFY expands to a plain return on failure, which does not compile in a function
        // returning a reference. The lambda takes that return: a failure marks the test as failed,
        // but abre() itself goes on.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(detalhe.get()));
            QVERIFY(detalhe->Q_Recebimento->locate("Número Recebimento", 11.0));
        }();
        editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detalhe.get());
        Query* item = editor->Q_Item;
        // The parameter has to be set before open(), and the row is then put in edit, so the
        // window starts on an item already being changed.
        item->paramByName("ID_RECEBIMENTO_GADO").setValue(11.0);
        item->open();
        item->edit();
        auto* janela = editor->F_DetalheItem;
        janela->MainTable = item;
        janela->show();
        [&] {
            QVERIFY(tulka::test::activate(janela));
        }();
        // The window belongs to the editor, so the reference is good only until the next abre() or
        // cleanup() resets that editor.
        return *janela;
    }
    // Adds a pen and confirms it, leaving the emergency count untouched. It does not check the
    // outcome: the caller looks at the messages and at currais() to tell a stored pen from a
    // refused one.
    void novoCurral(TF_RecebimentoGadoDetalheRecebimentoDetalhe& w, const QString& local,
                    const QString& vivos, const QString& mortos, const QString& rejeitados)
    {
        QTest::mouseClick(w.SB_IncluiCurral, Qt::LeftButton);
        QVERIFY(w.Q_Curral->state() == DatasetState::Insert);
        // Focus can arrive only after pending events are handled, so this polls instead of testing
        // once.
        QTRY_VERIFY(w.DBE_Local->hasFocus());
        digita(w.DBE_Local, local);
        digita(w.DBE_Vivos, vivos);
        digita(w.DBE_Mortos, mortos);
        digita(w.DBE_Rejeitados, rejeitados);
        QTest::mouseClick(w.SB_ConfirmaCurral, Qt::LeftButton);
    }
    // One entry per pen of item 111, in id order:
    // pen:live/dead/rejected/emergency:situation:traceability. Pen 3 with 12 live, 1 dead and 7
    // rejected in a traceable order reads "3:12/1/7/0:C:1". A null traceability reads as 0.
    QString currais()
    {
        return tdb->scalar("select string_agg(format('%s:%s/%s/%s/%s:%s:%s', numero_curral, quantidade, "
                           "quantidade_morto, quantidade_rejeitado, quantidade_emergencia, situacao, "
                           "coalesce(rastreado, 0)), ' ' order by id_lote_abate_curral) "
                           "from tulka_pec.lote_abate_curral where id_item_recebimento_gado = 111");
    }

private Q_SLOTS:
    // Runs before each test and each data row. The plant comes first because the rows of item111
    // refer to order 103, which that script does not insert.
    void init()
    {
        abrePlanta(tulka::test::receiptPlant);
        tdb->exec(item111);
        conectaModulo();
    }
    // Runs after a failed test too. The windows and their query go in dependency order, and all of
    // them before the plant is closed.
    void cleanup()
    {
        editor.reset();
        detalhe.reset();
        ordens.reset();
        fechaPlanta();
    }

    // The pens of 20 heads take 12 + 1 + 7; one more head is refused where it is typed, until
    // the item's count is raised with it.
    void twentyHeadsTakeOnlyPensThatFit()
    {
        tdb->exec("update tulka_pec.ordem_compra_gado set rastreado = 1 where id_ordem_compra_gado = 103");
        auto& w = abre();
        // 12 + 1 + 7 is exactly the 20 heads received, so this is the largest allocation that
        // still fits.
        novoCurral(w, "3", "12", "1", "7");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        // Stored at once, with the order's traceability.
        QCOMPARE(currais(), QString("3:12/1/7/0:C:1"));
        QTest::mouseClick(w.B_Grava, Qt::LeftButton);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QTRY_VERIFY(!w.isVisible());

        // Builds new windows, so the pen counted next was read back from the database. The earlier
        // reference w must not be used from here on.
        auto& w2 = abre();
        QCOMPARE(w2.Q_Curral->recordCount(), 1);
        QTest::mouseClick(w2.SB_AlteraCurral, Qt::LeftButton);
        // One emergency head brings the pen to 12 + 1 + 7 + 1 = 21, one over the item's 20.
        digita(w2.DBE_Emergencia, "1");
        QTest::mouseClick(w2.SB_ConfirmaCurral, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(
            messages->lastText().contains("A quantidade de cabeças distribuídas nos currais não pode "
                                          "ultrapassar a quantidade recebida! Item 111: 21 cabeça(s) nos "
                                          "currais e 20 recebida(s)."),
            qPrintable(messages->lastText()));
        QCOMPARE(currais(), QString("3:12/1/7/0:C:1"));
        // Raising the item's count lets the pen take the head; the count is stored with it.
        digita(w2.DBE_Quantidade, "21");
        // The emergency head is not typed again: the result expected below, with 1 in the last
        // count, relies on the refused value still being in the row editor.
        QTest::mouseClick(w2.SB_AlteraCurral, Qt::LeftButton);
        QTest::mouseClick(w2.SB_ConfirmaCurral, Qt::LeftButton);
        // The messages were not cleared, so a count of 1 is still the earlier refusal and means
        // that this confirmation raised nothing new.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(currais(), QString("3:12/1/7/1:C:1"));
        QTest::mouseClick(w2.B_Grava, Qt::LeftButton);
        QTRY_VERIFY(!w2.isVisible());
        QCOMPARE(tdb->scalar("select quantidade from tulka_pec.item_recebimento_gado where "
                             "id_item_recebimento_gado = 111"),
                 QString("21"));
    }

    // The pen is typed but never confirmed, so leaving has to ask about it. Answering Yes stores
    // it, with the counts nobody typed as 0.
    void pendingPenIsAskedForOnClosing()
    {
        auto& w = abre();
        QTest::mouseClick(w.SB_IncluiCurral, Qt::LeftButton);
        digita(w.DBE_Local, "4");
        digita(w.DBE_Vivos, "2");
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        messages->answers = {MessageAnswer::Yes};
        QTest::mouseClick(w.B_Sair, Qt::LeftButton);
        QCOMPARE(messages->shown.first().text,
                 QString("Existem alterações pendentes na Alocação de Currais! Deseja gravar? "));
        QCOMPARE(currais(), QString("4:2/0/0/0:C:0"));
    }

    void lotNumberStoredOnlyWhenTypedByHand_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("editavel");
        QTest::addColumn<QString>("lotes");
        // Lots 900 and 901 both belong to order 103 and go from 5 to 9 together; lot 902 is of
        // order 104 and keeps its 7.
        QTest::newRow("manual: every lot of the order") << "M" << true << "900:9 901:9 902:7";
        QTest::newRow("automatic: kept") << "A" << false << "900:5 901:5 902:7";
    }
    void lotNumberStoredOnlyWhenTypedByHand()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, editavel);
        QFETCH(QString, lotes);
        tdb->exec(QString("update tulka_pec.parametros set tipo_lote_abate = '%1'").arg(tipo));
        auto& w = abre();
        QCOMPARE(w.NumEditLote->value(), 5.0);
        QCOMPARE(w.NumEditLote->isEnabled(), editavel);
        if (editavel)
            digita(w.NumEditLote, "9");
        else
            w.NumEditLote->setValue(9); // what a disabled box could hold is never stored either
        QTest::mouseClick(w.B_Grava, Qt::LeftButton);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(
            tdb->scalar("select string_agg(id_lote_abate || ':' || numero_lote, ' ' order by id_lote_abate) "
                        "from tulka_pec.lote_abate"),
            lotes);
    }

    // Manual numbering would leave the box enabled, as the test above shows, so the carcass is
    // what locks it. It hangs on the second lot, 901, and one weighed lot of the order is enough.
    void lotNumberLockedOnceACarcassIsWeighed()
    {
        tdb->exec("update tulka_pec.parametros set tipo_lote_abate = 'M'");
        tdb->exec("insert into tulka_pec.carcaca_pesagem (id_lote_abate, peso1) values (901, 250)");
        auto& w = abre();
        QVERIFY(!w.NumEditLote->isEnabled());
    }

    // Pen 71 is tied to lot 901, which has a weighed carcass; pen 72 has no lot. The first must
    // resist both the button and the grid's Ctrl+Delete, without even a question, while the second
    // can still go.
    void penWithWeighedCarcassesIsNotDeleted()
    {
        tdb->exec("insert into tulka_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, "
                  "id_item_recebimento_gado, numero_curral, quantidade) values (71, 901, 111, 1, 5), "
                  "(72, null, 111, 2, 5)");
        tdb->exec("insert into tulka_pec.carcaca_pesagem (id_lote_abate, peso1) values (901, 250)");
        auto& w = abre();
        QVERIFY(w.Q_Curral->locate("id_lote_abate_curral", 71.0));
        QVERIFY(!w.SB_ExcluiCurral->isEnabled());
        w.DBG_Curral->setFocus();
        QTest::keyClick(w.DBG_Curral, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.lote_abate_curral"), QString("2"));

        QVERIFY(w.Q_Curral->locate("id_lote_abate_curral", 72.0));
        QVERIFY(w.SB_ExcluiCurral->isEnabled());
        // No answer is queued here: the test relies on the question being accepted without one,
        // since pen 72 is expected to be gone afterwards.
        QTest::mouseClick(w.SB_ExcluiCurral, Qt::LeftButton);
        QCOMPARE(messages->lastText(), QString("Deseja excluir registro?"));
        QCOMPARE(tdb->scalar(
                     "select string_agg(id_lote_abate_curral::text, ',') from tulka_pec.lote_abate_curral"),
                 QString("71"));
    }

    // A pen the database refuses to delete (it has weighings) stays the current row: the next
    // action is on the pen the user sees, not on the one after it.
    void refusedPenDeleteKeepsThePen()
    {
        // In PostgreSQL the replica role keeps ordinary triggers and foreign key checks from
        // firing, so the weighing can be inserted directly. The role goes back to origin at the
        // end so that they apply again in this session.
        tdb->exec("insert into tulka_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, "
                  "numero_curral, quantidade) values (71, 111, 1, 5), (72, 111, 2, 5);"
                  "set session_replication_role = replica;"
                  "insert into tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_lote_abate_curral, "
                  "id_item_recebimento_gado, numero_curral, quantidade, peso, tipo_pesagem) "
                  "values (1, 71, 111, 1, 5, 2400, 'V');"
                  "set session_replication_role = origin");
        auto& w = abre();
        QVERIFY(w.Q_Curral->locate("id_lote_abate_curral", 71.0));
        // Weighings, unlike weighed carcasses, do not disable the button, so the refusal comes
        // only after the user has confirmed.
        QVERIFY(w.SB_ExcluiCurral->isEnabled());
        messages->answers << MessageAnswer::Yes;
        QTest::mouseClick(w.SB_ExcluiCurral, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 2); // the question, then the refusal
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.lote_abate_curral"), QString("2"));
        QCOMPARE(w.Q_Curral->recordCount(), 2);
        QCOMPARE(w.Q_Curral->fieldByName("id_lote_abate_curral")->asFloat(), 71.0);
        // The grid and the dataset each have a current row, so the test also checks that they
        // still agree after the refusal.
        QCOMPARE(w.DBG_Curral->currentIndex().row(), w.Q_Curral->currentRow());
    }

    // Only lot 900 is closed and 901 stays open: one closed lot of the order is enough to lock
    // pens, species, count and new items.
    void closedScheduleLocksTheItem()
    {
        tdb->exec(
            "update tulka_pec.lote_abate set data_fechamento = localtimestamp(0) where id_lote_abate = 900");
        auto& w = abre();
        QVERIFY(!w.SB_IncluiCurral->isEnabled());
        QVERIFY(!w.DBE_CodigoEspecie->isEnabled());
        QVERIFY(!w.DBE_Quantidade->isEnabled());
        QVERIFY(!w.B_Novo->isEnabled());
    }

    void receiptEditorAddsItemsHere()
    {
        // abre() is used here for the editor it builds. Both windows are hidden, the receipt
        // itself is put in edit, and the editor is then shown again to add an item from its own
        // button.
        abre().hide();
        editor->hide();
        detalhe->Q_Recebimento->edit();
        editor->show();
        QVERIFY(tulka::test::activate(editor.get()));
        QStringList abertas;
        tulka::test::withModals([&] { editor->SB_IncluiItem->click(); },
                                [&](QWidget* w) {
                                    // Recording the names lets the test prove that exactly one
                                    // window opened, the item window. The row being added is
                                    // cancelled so that it is not left pending in the dataset.
                                    abertas << w->objectName();
                                    if (auto* e = qobject_cast<TF_DetailGrid5*>(w); e && e->MainTable)
                                        e->MainTable->cancel();
                                });
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(abertas, QStringList{"F_RecebimentoGadoDetalheRecebimentoDetalhe"});
    }

    // The configured word has to reach both the label and the title of the grid's first column.
    void companyNamesThePen()
    {
        tdb->exec("update tulka_pec.parametros set local_recebimento_animais = 'Baia'");
        auto& w = abre();
        QCOMPARE(w.L_Local->text(), QString("Baia"));
        QCOMPARE(w.DBG_Curral->columnTitles().first(), QString("Baia"));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// below, after the class, under this file's own name.
TULKA_DATABASE_TEST_MAIN(TestItemCurral)
#include "tst_item_curral.moc"
