// The receipt editor worked through its widgets, over the order detail's receipt list: the
// different supplier, the driver's name switch, the automatic items, species outside the
// order, bad input in the code boxes, one transaction for everything a save writes, and the
// detail's receipt buttons.
#include "DBGrid.h"
#include "Database.h"
#include "LanguageDispatcher.h"
#include "ModalWindows.h"
#include "Query.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_Erro.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TestDatabase.h"
#include "Typing.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace tulka;
using tulka::test::digita;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
// Receipt 11 of order 103, open, from the order's producer, with a driver.
const char* const receipt11 = R"SQL(
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao, uf_placa, km_recebimento, data_emissao, data_chegada,
        codigo_motorista, motorista, minuta, pecuarista_principal) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23', 'MS', 92, '2026-03-10 08:00', '2026-03-10 10:00', 22, 'Motorista Seis',
   'M-1', 0);
)SQL";
} // namespace

// Each test prepares rows through tdb, opens the editor with abre(), types with digita, leaves
// boxes with sai, and saves by clicking B_Grava. Results are checked in three places: the widgets,
// the receipt dataset that the editor shares with the detail window (valor()), and the stored
// rows, read by separate SQL. Messages that would stop a user are collected in messages, and
// answers must be queued there before the step that asks.
class TestRecebimentoEditor : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    std::unique_ptr<Query> ordens;
    // The three objects depend on each other in declaration order: detalhe is given the query held
    // in ordens, and editor is built on detalhe. Members are destroyed in reverse order, so the
    // dependents go first, as cleanup() also does explicitly.
    std::unique_ptr<TF_RecebimentoGadoDetalhe> detalhe;
    // Points into detalhe, so it must be reset before a test calls abre() a second time, because
    // abre() replaces detalhe while an old editor would still refer to it.
    std::unique_ptr<TF_RecebimentoGadoDetalheRecebimento> editor;

    // Opens the one-row order query that the detail window receives. Property, town and distances
    // are constants instead of joins; the total of 92 is 80 asphalt plus 12 dirt, and 92 is also
    // the distance a new receipt is expected to store. The query stays owned by ordens, and the
    // returned pointer is valid only until the next call.
    Query* ordem(double id)
    {
        ordens = std::make_unique<Query>();
        ordens->setSql(QStringList{
            "SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", P.nome \"Assessor Pecuário\", P.nome "
            "\"Pecuarista\",",
            "       'Fazenda' \"Propriedade Rural\", 'Campo Grande' \"Cidade\", 'MS' \"UF\",",
            "       80 \"Distância Asfalto\", 12 \"Distância Terra\", 92 \"Distância Total\", C.data_compra "
            "\"Data\",",
            "       C.data_fechamento \"Data Fechamento\", C.situacao \"Descrição Situação\",",
            "       C.data_aprovacao \"Data Aprovação\", C.usuario \"Comprador\",",
            "       C.usuario_fechamento \"Usuário Fechamento\", C.usuario_aprovacao \"Usuário Aprovação\"",
            "  FROM tulka_pec.ordem_compra_gado C",
            "  JOIN tulka_ven.entidade P ON P.id_entidade = C.id_entidade_proprietario",
            " WHERE C.id_ordem_compra_gado = :ID"});
        ordens->paramByName("ID").setValue(id);
        ordens->open();
        return ordens.get();
    }
    // Assigning the new detail window first destroys the old one, and only then does ordem()
    // replace the query the old one was given. Swapping these steps would leave a living window
    // with a deleted query for a moment.
    void abreDetalhe()
    {
        detalhe = std::make_unique<TF_RecebimentoGadoDetalhe>();
        detalhe->setOrdem(ordem(103), 1);
        detalhe->show();
        // Active before any editor opens over it, so a late activation cannot take the keys.
        QVERIFY(tulka::test::activate(detalhe.get()));
    }
    // The editor on a new receipt (0) or on the given one, shown as its operations show it but
    // without their modal loop, so the test works the window while it is open.
    TF_RecebimentoGadoDetalheRecebimento& abre(double recebimento = 0)
    {
        abreDetalhe();
        editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detalhe.get());
        // The editor has no receipt dataset of its own here: the detail's Q_Recebimento is put
        // into insert or edit state before the window is shown, and the tests read that same
        // dataset afterwards.
        if (recebimento == 0) {
            detalhe->Q_Recebimento->insert();
        } else {
            // QVERIFY leaves the enclosing function with a bare return when it fails, which a
            // function returning a reference cannot contain. The immediately called lambda gives
            // it a void function to return from; the activation check below is wrapped for the
            // same reason.
            [&] {
                QVERIFY(detalhe->Q_Recebimento->locate("Número Recebimento", recebimento));
            }();
            detalhe->Q_Recebimento->edit();
        }
        editor->show();
        [&] {
            QVERIFY(tulka::test::activate(editor.get()));
        }();
        return *editor;
    }
    // Leaves the box for another one of the window, as a click elsewhere does.
    void sai(QWidget* to) { to->setFocus(); }
    // Switches tabs with a real click on the tab bar, so whatever the window does when the user
    // changes tab runs as in use. Tests that only need a page in front call setCurrentWidget
    // instead. The page must belong to tabs, since its index locates the tab's rectangle.
    void clicaAba(QTabWidget* tabs, QWidget* page)
    {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    }
    // A click on the box's indicator (the middle of a wide box is past its text).
    void clicaCaixa(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // Reads the current receipt record, not the widget, so a test can tell that typed text has
    // reached the dataset. The name is a dataset field name, which is often a Portuguese title
    // such as "UF Placa".
    QString valor(const char* field) { return detalhe->Q_Recebimento->fieldByName(field)->asString(); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each of its data rows, so a
    // row starts from a freshly prepared plant and may change settings freely.
    void init()
    {
        abrePlanta(tulka::test::receiptPlant);
        // Receipts are dated by the slaughter day, their arrival by the server's clock.
        tdb->exec("update tulka_pec.ordem_compra_gado set data_abate = localtimestamp(0)");
        conectaModulo();
    }
    // Runs after each test and data row, also when a check failed midway. The windows and the
    // query go before fechaPlanta(), so no dataset is still alive when the plant is closed.
    void cleanup()
    {
        editor.reset();
        detalhe.reset();
        ordens.reset();
        fechaPlanta();
    }

    // The first four columns are settings written to the database. "aba" is the object name of the
    // tab expected in front on opening, and "janela" that of the window expected when an item is
    // added.
    void openingFollowsTheWeighingSettings_data()
    {
        QTest::addColumn<int>("pesagemRecebimento");
        QTest::addColumn<int>("pesarBalanca");
        QTest::addColumn<int>("pesagemItem");
        QTest::addColumn<int>("informaVeiculo");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("janela");
        const QString detalheItem = "F_RecebimentoGadoDetalheRecebimentoDetalhe";
        QTest::newRow("truck weighed apart") << 1 << 0 << 0 << 0 << "TS_Itens" << detalheItem;
        QTest::newRow("truck weighed apart, vehicle identified")
            << 1 << 0 << 0 << 1 << "TS_Itens" << detalheItem;
        // The only row in which the weighing tab is visible: the truck is weighed within the
        // receipt and the order asks for the scale. It is also the only row where adding an item
        // opens the weighing window instead of the item detail.
        QTest::newRow("weighed in the receipt, on the scale") << 0 << 1 << 1 << 0 << "TS_Pesagem"
                                                              << "F_RecebimentoGadoDetalheRecebimentoPesagem";
        // Weighed within the receipt but without a scale, the weighing tab is hidden, so the
        // transport tab is the one expected in front.
        QTest::newRow("weighed in the receipt, no scale")
            << 0 << 0 << 0 << 0 << "TS_Transporte" << detalheItem;
    }
    // Checks the opening state for one combination of settings, then adds an item to see which
    // window opens and what has been stored by then. The settings have to be written before
    // abre(), as the checks right after it look at the layout the window opened with.
    void openingFollowsTheWeighingSettings()
    {
        QFETCH(int, pesagemRecebimento);
        QFETCH(int, pesarBalanca);
        QFETCH(int, pesagemItem);
        QFETCH(int, informaVeiculo);
        QFETCH(QString, aba);
        QFETCH(QString, janela);
        // Four updates travel in one call. None has a where clause, so they hold for each order,
        // production line and parameter row of the plant. Each arg() fills the lowest-numbered
        // marker left, so their order must follow %1 to %4.
        tdb->exec(QString("update tulka_pec.parametros set pesagem_recebimento = %1;"
                          "update tulka_pec.ordem_compra_gado set pesar_balanca = %2;"
                          "update tulka_pcp.linha_producao set pesagem_item_recebimento = %3;"
                          "update tulka_pec.parametros set informar_veiculo_ponto1 = %4")
                      .arg(pesagemRecebimento)
                      .arg(pesarBalanca)
                      .arg(pesagemItem)
                      .arg(informaVeiculo));
        auto& e = abre();
        const bool aParte = pesagemRecebimento != 0;
        QCOMPARE(e.PageControl1->currentWidget()->objectName(), aba);
        // The tab is looked up by its page rather than by a fixed index, because the order of the
        // tabs changes with the settings, as the next check shows.
        QCOMPARE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TS_Pesagem)),
                 pesarBalanca == 1 && !aParte);
        // The weighing page comes first whenever the truck is not weighed apart, even in the row
        // where its tab is hidden.
        QCOMPARE(e.PageControl1->widget(0), aParte ? e.TS_Itens : e.TS_Pesagem);
        QCOMPARE(e.P_Pesagem->isVisible(), aParte);
        QCOMPARE(e.DBE_TempoViagemCabecalho->isVisible(), aParte);
        // isVisible() is false for anything on a page that is not in front, so this comparison
        // holds only when the full panel shows exactly in the row that opens on the transport tab.
        // The next check uses isVisibleTo() to ask about the panel itself, whichever page is in
        // front.
        QCOMPARE(e.PageControl1->currentWidget() == e.TS_Transporte && e.P_TransporteCompleto->isVisible(),
                 aba == "TS_Transporte");
        // The plate, its state and the driver can be typed wherever the save asks for them.
        QCOMPARE(e.P_TransporteCompleto->isVisibleTo(e.TS_Transporte), !aParte || informaVeiculo == 1);
        // The checker's name is already filled in on a new receipt, with the clerk the test
        // database works as.
        QCOMPARE(e.DBE_Conferente->text(), TestDatabase::clerkName());
        // The weighing tab's scale: this workstation has none parameterised.
        QCOMPARE(messages->texts(), pesarBalanca == 1 && !aParte
                                        ? QStringList{"Atenção! Balança não parametrizada, verifique as "
                                                      "Parametrizações da Estação em Parâmetros da Produção!"}
                                        : QStringList());
        // texts() is compared as a whole list, so the opening's messages are dropped here;
        // otherwise they would be counted again after the item is added.
        messages->shown.clear();
        if (informaVeiculo == 1)
            return; // the receipt cannot be saved without its vehicle: nothing more to see here
        // Adding an item saves the receipt (and its own weighing) first; the item window is another's.
        e.PageControl1->setCurrentWidget(e.TS_Itens);
        QStringList abertas;
        // withModals runs the first function and hands the modal windows that open meanwhile to
        // the second one, which has to work them from inside their own loop. It returns how many
        // were shown, which other tests check.
        test::withModals([&] { QTest::mouseClick(e.SB_IncluiItem, Qt::LeftButton); },
                         [&](QWidget* w) {
                             abertas << w->objectName();
                             // Cancels the row the window was opened on, so closing it keeps no
                             // item. Where the window is no TF_DetailGrid5 or has no MainTable,
                             // there is nothing to cancel and only its name is recorded.
                             if (auto* d = qobject_cast<TF_DetailGrid5*>(w); d && d->MainTable)
                                 d->MainTable->cancel();
                         });
        // The weighing window tells that this workstation has no scale.
        QCOMPARE(messages->texts(), pesagemItem == 1
                                        ? QStringList{"Atenção! Balança não parametrizada, verifique "
                                                      "as Parametrizações da Estação em Parâmetros "
                                                      "da Produção!"}
                                        : QStringList{});
        QCOMPARE(abertas, QStringList{janela});
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.recebimento_gado"), QString("1"));
        // A receipt that weighs the truck itself has stored one weighing of its own by now; with
        // the truck weighed apart, the receipt creates none.
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.pesagem_gado"),
                 aParte ? QString("0") : QString("1"));
        // Saving for the item's sake must not end the user's work: the receipt goes back to edit
        // state, so the remaining boxes can still be filled.
        QVERIFY(detalhe->Q_Recebimento->isEditing());
    }

    // A closed receipt is shown read-only and nothing of it is saved; a closed slaughter schedule
    // blocks new receipts, the receipt date, the different-supplier box and adding or deleting items.
    void closedReceiptAndClosedScheduleLockTheEditor()
    {
        tdb->exec(receipt11);
        // The receipt is inserted before this call because the procedure closes what the order
        // already has. 'F' closes the order's receipts and 'R', used further down, reopens them.
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0;"
                  "call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        {
            // The block limits the life of this reference, which would dangle once editor.reset()
            // below destroys the window.
            auto& e = abre(11);
            const QList<QLineEdit*> boxes{e.DBE_DataEmissao, e.DBE_Placa, e.DBE_Motorista, e.DBE_Embarque,
                                          e.DBE_Minuta};
            for (QLineEdit* box : boxes)
                QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
            QVERIFY(!e.SB_Motorista->isEnabled());
            QVERIFY(!e.SB_IncluiItem->isEnabled());
            QVERIFY(!e.DBCB_FornecedorDiferente->isEnabled());
            QVERIFY(!e.B_Novo->isEnabled());
            QVERIFY(!e.B_Grava->isEnabled());
            // A closed receipt never reaches edit state although abre() calls edit() on it, so
            // there is nothing pending that a save could write.
            QVERIFY(!detalhe->Q_Recebimento->isEditing());
        }
        editor.reset();
        // The receipt is reopened in the same call that closes the schedule. What is locked from
        // here on therefore comes from the schedule alone, and the plate being writable again
        // proves the reopening worked.
        tdb->exec(
            "call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'R');"
            "insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) values "
            "(1, 103, localtimestamp(0))");
        auto& e = abre(11);
        QVERIFY(!e.DBE_Placa->isReadOnly());
        // Contrast with the plate above: the closed schedule freezes the receipt's date while the
        // transport data stays open to correction.
        QVERIFY(e.DBE_DataEmissao->isReadOnly());
        QVERIFY(!e.B_Novo->isEnabled());
        QVERIFY(!e.SB_IncluiItem->isEnabled());
        QVERIFY(!e.SB_ExcluiItem->isEnabled());
        // Here the box is hidden, whereas the closed receipt above only disabled it.
        QVERIFY(!e.DBCB_FornecedorDiferente->isVisible());
    }

    // When the order itself names another producer and property for the receipts, a new receipt
    // starts with them already filled in, and the user cannot untick the box.
    void fixedDifferentSupplierStartsEveryNewReceipt()
    {
        // These are internal ids: entity 3 is the producer whose visible code is 300, and property
        // 2 is "Fazenda Três". The editor's boxes are expected to show the codes and names, not
        // the ids.
        tdb->exec("update tulka_pec.ordem_compra_gado set id_propriedade_rural_receb = 2, "
                  "id_entidade_proprietario_receb = 3");
        auto& e = abre();
        QCOMPARE(e.DBE_CodigoPecuarista->text(), QString("300"));
        QCOMPARE(e.DBE_Pecuarista->text(), QString("Pecuarista Três"));
        QCOMPARE(e.DBE_Propriedade->text(), QString("Fazenda Três"));
        QVERIFY(e.DBCB_FornecedorDiferente->isVisible());
        QVERIFY(e.DBCB_FornecedorDiferente->isChecked());
        // Ticked but disabled, since the order decides this. The producer's code stays editable
        // even so, which the next check covers.
        QVERIFY(!e.DBCB_FornecedorDiferente->isEnabled());
        QVERIFY(!e.DBE_CodigoPecuarista->isReadOnly());
        QVERIFY(messages->shown.isEmpty());
    }

    // A truck weighed apart brings its transport data; its plate is found in the fleet register
    // although the weighing keeps it with its mask's space.
    void weighingCodeBringsItsTruck()
    {
        // The weights agree with each other (30000 gross less 12000 tare leaves 18000), and the
        // weighing belongs to order 103, the one being received.
        tdb->exec(
            "update tulka_pec.parametros set informar_veiculo_ponto1 = 1;"
            "insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, "
            "peso_liquido, placa_caminhao, uf_placa, km_rodado) values (61, 103, 30000, 12000, 18000, "
            "'ABC 1D23', 'MS', 92)");
        auto& e = abre();
        digita(e.DBE_CodigoPesagem, "61");
        // Typing the code alone fetches nothing to be checked yet; leaving the box runs its
        // lookup. 'ABC 1D23' in the weighing must then arrive in the receipt as 'ABC1D23'.
        sai(e.DBE_Conferente);
        QCOMPARE(valor("Placa"), QString("ABC1D23"));
        QCOMPARE(valor("UF Placa"), QString("MS"));
        // The transport page need not be in front, hence isVisibleTo(): the check is that the
        // plate would show once the user goes there.
        QVERIFY(e.DBE_Placa->isVisibleTo(e.TS_Transporte));
    }

    // Unticking the different supplier must put the order's own producer and property back in the
    // record and on the screen, lock the producer's code again, and survive a save.
    void untickingTheBoxResetsProducerAndProperty()
    {
        tdb->exec(receipt11);
        // Turns receipt 11 into one from another supplier before it is opened: entity 3 and
        // property 2, with the flag set. Here the choice lies in the receipt and not in the order,
        // so the box is enabled and can be unticked.
        tdb->exec(
            "update tulka_pec.recebimento_gado set pecuarista_principal = 1, id_entidade_proprietario = 3, "
            "id_propriedade_rural = 2");
        auto& e = abre(11);
        QVERIFY(e.DBCB_FornecedorDiferente->isChecked());
        QVERIFY(e.DBCB_FornecedorDiferente->isEnabled());
        QCOMPARE(e.DBE_CodigoPecuarista->text(), QString("300"));
        clicaCaixa(e.DBCB_FornecedorDiferente);
        QVERIFY(!e.DBCB_FornecedorDiferente->isChecked());
        // Code 100 is entity 1, the order's producer. Visible codes and stored ids differ, which
        // is why the stored row checked below reads "0,1,1".
        QCOMPARE(e.DBE_CodigoPecuarista->text(), QString("100"));
        QCOMPARE(e.DBE_Pecuarista->text(), QString("Pecuarista Um"));
        QCOMPARE(valor("Código Propriedade Rural"), QString("1"));
        QCOMPARE(e.DBE_Propriedade->text(), QString("Fazenda Boa Vista"));
        QVERIFY(e.DBE_CodigoPecuarista->isReadOnly());
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        // Flag, producer id and property id in one string. concat_ws leaves nulls out, so a
        // missing value would shorten the text and fail the comparison.
        QCOMPARE(tdb->scalar(
                     "select concat_ws(',', pecuarista_principal, id_entidade_proprietario, "
                     "id_propriedade_rural) from tulka_pec.recebimento_gado where id_recebimento_gado = 11"),
                 QString("0,1,1"));
    }

    // The driver's name is locked while it follows a driver code and free when there is none. The
    // switch happens on leaving the code box, so each step below enters or fills that box and then
    // moves the focus away.
    void driverNameSwitch()
    {
        tdb->exec(receipt11);
        // With the truck weighed within the receipt and no scale in use, the transport tab is in
        // front, which makes the driver's boxes visible and able to take focus.
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0");
        auto& e = abre(11);
        QVERIFY(e.DBE_CodigoMotorista->isVisible());
        QVERIFY(!e.DBE_Motorista->isReadOnly()); // the editing switch comes last
        // Entering and leaving without changing the text is enough to run the exit check: code 22
        // is found and its name becomes read-only. The focus is awaited first, since a box that
        // never had it cannot be left.
        e.DBE_CodigoMotorista->setFocus();
        QTRY_VERIFY(e.DBE_CodigoMotorista->hasFocus());
        sai(e.DBE_Placa);
        QVERIFY(e.DBE_Motorista->isReadOnly());
        QCOMPARE(e.DBE_Motorista->text(), QString("Motorista Seis"));
        digita(e.DBE_CodigoMotorista, "");
        sai(e.DBE_Placa);
        QVERIFY(!e.DBE_Motorista->isReadOnly()); // no code: a free name
        digita(e.DBE_Motorista, "Fulano de Tal");
        sai(e.DBE_Placa);
        QCOMPARE(valor("Motorista"), QString("Fulano de Tal"));
    }

    // Each row names a code box, what is typed into it and the exact message expected. "*" stands
    // for any message, used where only the refusal matters and not its wording.
    void badInputInCodeBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString longText = QString(10000, QChar('9'));
        QTest::newRow("producer: unknown") << "DBE_CodigoPecuarista"
                                           << "999"
                                           << "O Código selecionado não é um pecuarista válido! ";
        // The box cuts the pasted text to its own length, and what is left is refused like any
        // other unknown producer.
        QTest::newRow("producer: pasted 10 kB")
            << "DBE_CodigoPecuarista" << longText << "O Código selecionado não é um pecuarista válido! ";
        QTest::newRow("producer: inactive") << "DBE_CodigoPecuarista"
                                            << "700"
                                            << "Atenção! Esse Pecuarista encontra-se inativado no Sistema. "
                                               "Verificar o Cadastro de Entidades! ";
        QTest::newRow("producer: letters") << "DBE_CodigoPecuarista"
                                           << "abc"
                                           << "*";
        QTest::newRow("property: unknown") << "DBE_CodigoPropriedade"
                                           << "999"
                                           << "Propriedade Rural não cadastrada: 999";
        QTest::newRow("property: letters and a 10 kB text")
            << "DBE_CodigoPropriedade" << QString(10000, QChar('x')) << "*";
        QTest::newRow("driver: unknown")
            << "DBE_CodigoMotorista"
            << "999"
            << "Motorista não cadastrado no Sistema, verifique o cadastro de Funcionário!";
        QTest::newRow("driver: inactive") << "DBE_CodigoMotorista"
                                          << "21"
                                          << "Atenção! Esse Motorista encontra-se inativado no Sistema. "
                                             "Verificar o Cadastro de Entidades! ";
        QTest::newRow("driver: letters") << "DBE_CodigoMotorista"
                                         << "abc"
                                         << "*";
        QTest::newRow("transporter: spaces") << "DBE_Transportadora"
                                             << "   "
                                             << "*";
        QTest::newRow("transporter: unknown") << "DBE_Transportadora"
                                              << "999"
                                              << "Transportadora não cadastrada: 999";
        QTest::newRow("transporter: inactive") << "DBE_Transportadora"
                                               << "8"
                                               << "Atenção! Essa Transportadora encontra-se inativada no "
                                                  "Sistema. Verificar o Cadastro de Entidades! ";
        QTest::newRow("fleet type: unknown") << "DBE_CodigoFrota"
                                             << "99"
                                             << "Tipo de Frota não cadastrado: 99";
        // The message quotes the code that was looked up: of ten thousand nines, six remain, so
        // this box keeps six characters.
        QTest::newRow("fleet type: pasted 10 kB")
            << "DBE_CodigoFrota" << longText << "Tipo de Frota não cadastrado: 999999";
    }
    // Whatever is typed, the outcome must be the same: a message appears, the focus returns to the
    // box, and the receipt stays open in edit state with nothing lost.
    void badInputInCodeBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        tdb->exec(receipt11);
        // The different-supplier flag is set so that the producer and property boxes can be typed
        // in; without it the producer's code is read-only.
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0;"
                  "update tulka_pec.recebimento_gado set pecuarista_principal = 1");
        auto& e = abre(11);
        // The data row gives an object name, so the box is found among the editor's children; a
        // misspelt name gives null and stops at the next check.
        auto* edit = e.findChild<TDBEdit*>(box);
        QVERIFY(edit);
        // Some of the boxes are outside the transport tab and already visible. The others need
        // that tab in front before they can take keys.
        if (!edit->isVisible())
            e.PageControl1->setCurrentWidget(e.TS_Transporte);
        QVERIFY(edit->isVisible());
        digita(edit, typed);
        // Holds for each row, the two long texts included: the limit applies while typing, before
        // the value is looked up.
        QVERIFY(edit->text().size() <= 12);
        sai(e.DBE_Minuta);
        QVERIFY(!messages->shown.isEmpty());
        if (message != "*")
            QCOMPARE(messages->lastText(), message);
        // The focus is awaited rather than read at once, because it may return to the box only
        // after pending events have run.
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(e.isVisible());
        QVERIFY(detalhe->Q_Recebimento->isEditing());
    }

    // F3 in a code box presses its search button; the chosen row fills the code and runs its check.
    void searchFillsTheCodeAndRunsItsCheck()
    {
        tdb->exec(receipt11);
        // Code and name are emptied first, so whatever the boxes hold afterwards can only have
        // come from the search.
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0;"
                  "update tulka_pec.recebimento_gado set codigo_motorista = null, motorista = null");
        auto& e = abre(11);
        e.DBE_CodigoMotorista->setFocus();
        QTRY_VERIFY(e.DBE_CodigoMotorista->hasFocus());
        QString title;
        // F3 opens the search as a modal window, so the dialog is worked inside the second
        // function. A QVERIFY failing there leaves only that function; the count and title are
        // checked after the dialog has closed.
        const int shown = test::withModals([&] { QTest::keyClick(e.DBE_CodigoMotorista, Qt::Key_F3); },
                                           [&](QWidget* w) {
                                               auto* dialog = qobject_cast<TF_PesquisaGlobal5*>(w);
                                               QVERIFY(dialog);
                                               title = dialog->windowTitle();
                                               dialog->RadioIdentico->setChecked(true);
                                               dialog->Word_Search->setFocus();
                                               dialog->Word_Search->setText("Seis");
                                               dialog->B_Localiza->click();
                                               // The search may already have closed the dialog by
                                               // itself. Only if it is still open is the row with
                                               // code 22 located and confirmed.
                                               if (dialog->isVisible()) {
                                                   QVERIFY(dialog->Query->locate("Código", 22.0));
                                                   dialog->B_OK->click();
                                               }
                                           });
        QCOMPARE(shown, 1);
        QCOMPARE(title, QString("Pesquisa Motoristas"));
        QCOMPARE(valor("codigo_motorista"), QString("22"));
        QCOMPARE(e.DBE_Motorista->text(), QString("Motorista Seis"));
        // A read-only name shows that the code's check ran as well: had the search only copied the
        // number, the name would still be editable.
        QVERIFY(e.DBE_Motorista->isReadOnly());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
    }

    // The digits are day, month, year, hour, minute and second without separators: 10032026060000
    // is 10/03/2026 06:00:00. Receipt 11 arrived at 10:00 that day, hence 04:00 of travel.
    // Boarding at 12:00 would come after the arrival and is refused.
    void travelTimeOnLeavingTheDates_data()
    {
        QTest::addColumn<QString>("embarque");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("tempo");
        QTest::newRow("four hours") << "10032026060000"
                                    << ""
                                    << "04:00";
        QTest::newRow("arrival before boarding") << "10032026120000"
                                                 << "A Chegada não pode ser anterior ao Embarque!"
                                                 << "";
        QTest::newRow("no boarding") << ""
                                     << "O Campo Embarque deve ser preenchido! "
                                     << "";
    }
    // Leaving the boarding date either works out the travel time or refuses it. On a refusal the
    // time must stay empty and the focus goes back to the date.
    void travelTimeOnLeavingTheDates()
    {
        QFETCH(QString, embarque);
        QFETCH(QString, mensagem);
        QFETCH(QString, tempo);
        tdb->exec(receipt11);
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0");
        auto& e = abre(11);
        digita(e.DBE_Embarque, embarque);
        sai(e.DBE_Minuta);
        // The good row expects an empty text, meaning that no message was shown at all.
        QCOMPARE(messages->lastText(), mensagem);
        QCOMPARE(valor("tempo_viagem"), tempo);
        if (!mensagem.isEmpty())
            QTRY_VERIFY(e.DBE_Embarque->hasFocus());
    }

    // Coming to the items tab fills an empty receipt with the species bought in the order. The
    // test counts the calls and not just the items, so a second visit that called the procedure
    // again would be noticed even if it added nothing.
    void automaticItemsOnlyWhileTheReceiptHasNone()
    {
        // The server's procedure is renamed and replaced by one that notes the receipt in a table
        // and then calls the renamed one, so the real items are still created. The grant lets the
        // application's user write to that table and read it.
        tdb->exec(
            "update tulka_pec.parametros set itens_compra_automatico = 1;"
            "create table public.chamada_itens (id numeric);"
            "grant select, insert on public.chamada_itens to tulka_user;"
            "alter procedure pkg_item_recebimento_gado.inserir_itens_automatico(numeric, numeric) "
            "  rename to inserir_itens_automatico_servidor;"
            "create procedure pkg_item_recebimento_gado.inserir_itens_automatico(p_id_ordem_compra_gado "
            "  numeric, p_id_recebimento_gado numeric) language plpgsql as $$ begin"
            "  insert into public.chamada_itens values (p_id_recebimento_gado);"
            "  call pkg_item_recebimento_gado.inserir_itens_automatico_servidor(p_id_ordem_compra_gado, "
            "    p_id_recebimento_gado); end $$;");
        auto& e = abre();
        QCOMPARE(e.PageControl1->currentWidget(), e.TS_Itens); // weighings made apart: items first
        // Leaving the items tab and coming back is what starts the automatic filling. The
        // transporter typed in between also shows that pending data is saved along with it.
        clicaAba(e.PageControl1, e.TS_Transporte);
        digita(e.DBE_Transportadora, "9");
        clicaAba(e.PageControl1, e.TS_Itens);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(tdb->scalar("select count(*) from public.chamada_itens"), QString("1"));
        QCOMPARE(e.Q_Item->recordCount(), 2);
        // The parentheses around the list are needed: the preprocessor would otherwise take the
        // commas inside the braces as further arguments of the macro.
        QCOMPARE(e.DBG_Itens->columnTitles(), (QStringList{"Código Espécie", "Espécie", "Quantidade"}));
        QVERIFY(detalhe->Q_Recebimento->isEditing()); // saved and back in edit
        clicaAba(e.PageControl1, e.TS_Transporte);
        clicaAba(e.PageControl1, e.TS_Itens);
        QCOMPARE(tdb->scalar("select count(*) from public.chamada_itens"), QString("1"));
        // The aggregate is ordered by species, so the text does not depend on the order of the
        // rows: 20 head of species 1 and 10 of species 2 give "1x20,2x10".
        QCOMPARE(tdb->scalar(
                     "select string_agg(id_especie_gado || 'x' || quantidade, ',' order by id_especie_gado)"
                     " from tulka_pec.item_recebimento_gado"),
                 QString("1x20,2x10"));
        QCOMPARE(tdb->scalar("select sequencial_transportadora from tulka_pec.recebimento_gado"),
                 QString("9"));
    }

    // The answer travels as an int and is turned back into a MessageAnswer when it is queued.
    // Without the permission there is no question to decide, only a notice to acknowledge, so Ok
    // is queued and the item is refused anyway.
    void speciesOutsideTheOrder_data()
    {
        QTest::addColumn<int>("permite");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("with permission, yes") << 1 << int(MessageAnswer::Yes) << true;
        QTest::newRow("with permission, no") << 1 << int(MessageAnswer::No) << false;
        QTest::newRow("without permission") << 0 << int(MessageAnswer::Ok) << false;
    }
    // Species 3 is not among those bought in order 103. Posting it must ask a clerk who has the
    // permission and simply refuse one who has not, and in both cases the receipt itself must
    // still be saved.
    void speciesOutsideTheOrder()
    {
        QFETCH(int, permite);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        tdb->exec(receipt11);
        tdb->exec(
            QString("insert into tulka_rh.funcionario (nome, username, permite_recepcionar_especie) values "
                    "('Conferente', 'tulka_teste_conferente', %1)")
                .arg(permite));
        auto& e = abre(11);
        // Queued before the post, because the message appears while post() is still running and
        // takes its answer from this queue.
        messages->answers << MessageAnswer(answer);
        e.Q_Item->insert();
        e.Q_Item->fieldByName("Código Espécie")->setValue(3.0);
        e.Q_Item->fieldByName("Quantidade")->setValue(5.0);
        // This is the breed's visible code. The stored row is checked with id_raca = 1, so the
        // save has to translate code 11 into that id.
        e.Q_Item->fieldByName("codigo_raca")->setValue(11.0);
        bool posted = true;
        // A refused post ends in Abort, which stops the operation without another message. Only
        // that type is caught, so a different error still fails the test.
        try {
            e.Q_Item->post();
        } catch (const Abort&) {
            posted = false;
        }
        QCOMPARE(posted, saved);
        const QString first = "A espécie informada no recebimento não foi negociada na Ordem de Compra.\n"
                              "Ordem de Compra: 103\n";
        QCOMPARE(messages->lastText(),
                 first + (permite ? "Deseja continuar ?"
                                  : "Será necessário incluir esta espécie na Ordem de Compra "
                                    "para que o Recebimento seja efetuado!"));
        // The refused row is still pending in the item dataset and has to be dropped before the
        // receipt is saved.
        if (!posted)
            e.Q_Item->cancel();
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.item_recebimento_gado where id_especie_gado = 3 "
                             "and id_raca = 1"),
                 saved ? QString("1") : QString("0"));
        QVERIFY(!e.isVisible());
    }

    // A refusal about a box on another tab brings that tab forward and focuses the box.
    void refusalOnAnotherTabShowsItsBox_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("aba");   // where the box is
        QTest::addColumn<QString>("outra"); // where the user is when saving
        QTest::addColumn<QString>("mensagem");
        // Each row saves from a tab other than the one holding the bad date, so the box is out of
        // sight at the moment of the refusal.
        QTest::newRow("boarding date, saved from the weighing tab")
            << "DBE_Embarque"
            << "TS_Transporte"
            << "TS_Pesagem"
            << "Operação não permitida! Data de Embarque Inválida, Verifique!";
        QTest::newRow("a tare dated a year ahead, saved from the transport tab")
            << "AdrockDBDateTimeEdit2"
            << "TS_Pesagem"
            << "TS_Transporte"
            << "Operação não permitida! Data da Tara Inválida, Verifique!";
    }
    void refusalOnAnotherTabShowsItsBox()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, aba);
        QFETCH(QString, outra);
        QFETCH(QString, mensagem);
        tdb->exec(receipt11);
        // These two settings together make the weighing tab visible beside the transport tab, and
        // both data rows need both tabs.
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0;"
                  "update tulka_pec.ordem_compra_gado set pesar_balanca = 1");
        auto& e = abre(11);
        auto* box = e.findChild<TDBDateTimeEdit*>(caixa);
        QVERIFY(box);
        e.PageControl1->setCurrentWidget(e.findChild<QWidget*>(aba));
        // Forty days, or a year, after the receipt's date.
        digita(box, caixa == "DBE_Embarque" ? "19042026080000" : "10032027080000");
        clicaAba(e.PageControl1, e.findChild<QWidget*>(outra));
        QCOMPARE(e.PageControl1->currentWidget()->objectName(), outra);
        // Drops what the opening or leaving the box may have said, so the list below must hold the
        // save's refusal and nothing else.
        messages->shown.clear();
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{mensagem});
        QVERIFY(e.isVisible());
        // Both the tab and the focus are awaited, as they may change only after the message has
        // closed and pending events have run.
        QTRY_COMPARE(e.PageControl1->currentWidget()->objectName(), aba);
        QTRY_VERIFY(box->hasFocus());
    }

    // Tab and Enter go through the transport tab as it reads, top to bottom and left to right,
    // past the driver's name once it follows the code; what is typed next lands in the plate.
    void tabAndEnterFollowTheTransportTab()
    {
        tdb->exec(receipt11);
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0");
        auto& e = abre(11);
        e.PageControl1->setCurrentWidget(e.TS_Transporte);
        QVERIFY(!e.DBE_Motorista->isReadOnly()); // opened editable; its code's exit switches it
        e.DBE_CodigoMotorista->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(e.DBE_CodigoMotorista->hasFocus());
        // Enter must act like Tab and leave the box. Leaving it locks the driver's name, and the
        // focus then has to skip that box and land on the plate.
        QTest::keyClick(e.DBE_CodigoMotorista, Qt::Key_Return);
        QVERIFY(e.DBE_Motorista->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), e.DBE_Placa);
        // The keys go to whichever box has the focus, not to the plate by name, so the next check
        // fails if the focus went elsewhere.
        QTest::keyClicks(QApplication::focusWidget(), "QBX4F56");
        QCOMPARE(valor("Placa"), QString("QBX4F56"));
        const QList<QWidget*> ordem{e.DBE_UFPlaca,       e.DBE_CodigoFrota, e.DBE_MeioTransporte,
                                    e.DBE_KmRecebimento, e.DBE_Embarque,    e.DBE_Chegada,
                                    e.DBE_TempoViagem,   e.DBE_Minuta,      e.DBE_Transportadora};
        // Each Tab is sent to the box reached by the previous one, so the loop stops at the first
        // stop out of place. The plate is not in the list because the focus is already there.
        for (QWidget* esperado : ordem) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), esperado);
        }
        // The transporter's line stands in the columns of the rows above.
        auto x = [&](QWidget* w) {
            // Positions are taken relative to the transport page, as the boxes may sit in
            // different containers whose own x values cannot be compared.
            return w->mapTo(e.TS_Transporte, QPoint(0, 0)).x();
        };
        QCOMPARE(x(e.DBE_Transportadora), x(e.DBE_CodigoMotorista));
        QCOMPARE(x(e.SB_Transportadora), x(e.SB_Motorista));
        QCOMPARE(x(e.DBE_RazaoSocial), x(e.DBE_Motorista));
    }

    // Plates and their states are stored in capitals however they are typed.
    void platesInCapitals()
    {
        // This is the only receipt in the table, which lets the query at the end do without a
        // where clause.
        tdb->exec(receipt11);
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0");
        auto& e = abre(11);
        e.PageControl1->setCurrentWidget(e.TS_Transporte);
        digita(e.DBE_Placa, "qbx4f56");
        digita(e.DBE_UFPlaca, "go");
        sai(e.DBE_Minuta);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        // Plate and state are read back as one text from the stored row, so capitals shown only on
        // the screen would not pass. With || a null in either would make the whole result null.
        QCOMPARE(tdb->scalar("select placa_caminhao || ' / ' || uf_placa from tulka_pec.recebimento_gado"),
                 QString("QBX4F56 / GO"));
    }

    // Esc asks "Dados alterados..." only after the user changed something: not on a new,
    // untouched receipt, nor on one whose empty fleet fields the opening filled in.
    void escAsksOnlyAfterTheUsersChanges_data()
    {
        QTest::addColumn<double>("recebimento");
        QTest::newRow("new receipt") << 0.0;
        QTest::newRow("existing receipt, fleet filled on opening") << 11.0;
    }
    void escAsksOnlyAfterTheUsersChanges()
    {
        QFETCH(double, recebimento);
        // Inserted for both data rows. With recebimento at 0 the editor still starts a new receipt
        // and this one just stays in the list. Its insert sets no fleet field, so the second row
        // has something for the opening to fill in.
        tdb->exec(receipt11);
        tdb->exec("update tulka_pec.parametros set pesagem_recebimento = 0, informar_veiculo_ponto1 = 1");
        auto& e = abre(recebimento);
        if (recebimento != 0)
            QCOMPARE(valor("Codigo Frota"), QString("1")); // the opening looked the vehicle up
        messages->shown.clear();
        qInfo() << "DBG focus" << QApplication::focusWidget() << QApplication::activeWindow() << &e
                << e.Sair1->isEnabled() << e.B_Sair->isEnabled();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        qInfo() << "DBG after" << messages->texts() << e.isVisible();
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        qInfo() << "DBG after click" << messages->texts() << e.isVisible();
        QTRY_VERIFY(!e.isVisible());
        // The list must be empty: a question here would mean that values filled in by the program
        // were taken for the user's changes.
        QCOMPARE(messages->texts(), QStringList());

        // The window must go before abre() runs again, since abre() replaces the detail window it
        // was built on.
        editor.reset();
        auto& outro = abre(recebimento);
        outro.PageControl1->setCurrentWidget(outro.TS_Transporte);
        digita(outro.DBE_Minuta, "M-9");
        messages->shown.clear();
        // Answering No lets the question end without saving. It has to be queued before Esc, which
        // asks at once.
        messages->answers << MessageAnswer::No;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(messages->texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    }

    // Deleting a receipt that has items: the database refuses, the user reads why in his
    // language, and the receipt stays the current one.
    void deletingAReceiptWithItemsSaysWhy()
    {
        tdb->exec(receipt11);
        // Receipt 12 has no items and is there as a second row, so the check that receipt 11 stays
        // current means something: after a failed delete the list could otherwise have moved on.
        tdb->exec(
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_entidade_proprietario, id_propriedade_rural, conferente, km_recebimento, data_emissao) "
            "values "
            "(12, 103, 1, 1, 'conferente', 92, '2026-03-10 08:00');"
            "insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
            "id_especie_gado, quantidade) values (1, 11, 1, 20)");
        LanguageDispatcher idioma;
        idioma.setActiveLanguage(2);
        createErrorDialog();
        installErrorTranslator();
        // The error dialog and the language are shared with the other tests, so they are restored
        // even if a check returns early. The guard is declared after idioma and therefore runs
        // before idioma is destroyed.
        const auto restaura = qScopeGuard([&] {
            releaseErrorDialog();
            idioma.setActiveLanguage(1);
        });
        abreDetalhe();
        QVERIFY(detalhe->Q_Recebimento->locate("Número Recebimento", 11.0));
        // Confirms the deletion; the refusal then comes from the database and is shown in the
        // error dialog, not as one of the scripted messages.
        messages->answers << MessageAnswer::Yes;
        QString lido;
        const int n = test::withModals([&] { QTest::mouseClick(detalhe->SpeedButton7, Qt::LeftButton); },
                                       [&](QWidget* w) {
                                           // The text is copied while the dialog is open, because
                                           // this function runs only during its modal loop.
                                           if (w == F_Erro)
                                               lido = F_Erro->Memo1->toPlainText();
                                       });
        QCOMPARE(n, 1);
        QCOMPARE(lido, QString("No es posible borrar la recepción: la recepción tiene ítems. Borre los ítems "
                               "antes de borrarla."));
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.recebimento_gado"), QString("2"));
        QCOMPARE(detalhe->Q_Recebimento->fieldByName("Número Recebimento")->asFloat(), 11.0);
    }

    // The two rows break the save at different points: a new receipt fails on its own insert,
    // after the order was already changed, and an existing one fails later, in its items. Either
    // way nothing may remain.
    void aFaultInsideTheSaveLeavesNothingSaved_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::newRow("new flagged receipt: after the order's different supplier was written") << true;
        QTest::newRow("changed receipt: in its items") << false;
    }
    // The save fails once on purpose, the database is compared with its state before, and the
    // window must still hold what was typed. Then the values are corrected and the same window
    // saves everything.
    void aFaultInsideTheSaveLeavesNothingSaved()
    {
        QFETCH(bool, novo);
        tdb->exec(receipt11);
        // The triggers fire only on marked values, minuta 'FALHA' and quantity 666, and only on
        // insert. The existing receipt, being updated, therefore passes the first trigger and is
        // stopped by its new item. Replacing the marked values lets the second save through.
        tdb->exec("create function public.falha() returns trigger language plpgsql as $$ begin"
                  " raise exception 'falha injetada'; end $$;"
                  "create trigger falha_recebimento before insert on tulka_pec.recebimento_gado for each row"
                  " when (new.minuta = 'FALHA') execute function public.falha();"
                  "create trigger falha_item before insert on tulka_pec.item_recebimento_gado for each row"
                  " when (new.quantidade = 666) execute function public.falha();");
        // One text holding each receipt in full, the order row and the number of items. The same
        // query runs after the failed save, so a change left behind in the receipts or the order
        // shows up as a difference.
        const QString antes =
            tdb->scalar("select concat_ws('|', (select json_agg(r order by id_recebimento_gado) from "
                        "tulka_pec.recebimento_gado r),"
                        " (select row_to_json(o) from tulka_pec.ordem_compra_gado o), (select count(*) from "
                        "tulka_pec.item_recebimento_gado))");
        auto& e = abre(novo ? 0 : 11);
        if (novo) {
            // Ticking the box and giving producer 300 and property 2 makes the save write the
            // different supplier to the order as well, the part that has to be undone when the
            // receipt fails.
            clicaCaixa(e.DBCB_FornecedorDiferente);
            digita(e.DBE_CodigoPecuarista, "300");
            digita(e.DBE_CodigoPropriedade, "2");
            sai(e.DBE_DataEmissao);
            QCOMPARE(e.DBE_Propriedade->text(), QString("Fazenda Três"));
        } else {
            e.Q_Item->insert();
            e.Q_Item->fieldByName("Código Espécie")->setValue(1.0);
            e.Q_Item->fieldByName("Quantidade")->setValue(666.0);
            e.Q_Item->post();
        }
        detalhe->Q_Recebimento->fieldByName("Minuta")->setValue(novo ? "FALHA" : "M-2");
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        // Only a part of the message is compared, so whatever text accompanies the database's
        // error does not matter.
        QVERIFY(messages->lastText().contains("falha injetada"));
        QCOMPARE(
            tdb->scalar(
                "select concat_ws('|', (select json_agg(r order by id_recebimento_gado) from "
                "tulka_pec.recebimento_gado r), (select row_to_json(o) from tulka_pec.ordem_compra_gado o), "
                "(select count(*) from tulka_pec.item_recebimento_gado))"),
            antes);
        QVERIFY(e.isVisible());
        // After the failure the receipt is still in edit state with its typed values, so the user
        // can correct it and need not start again.
        QVERIFY(detalhe->Q_Recebimento->isEditing());
        QCOMPARE(valor("Minuta"), novo ? QString("FALHA") : QString("M-2"));
        if (novo)
            QCOMPARE(e.DBE_CodigoPecuarista->text(), QString("300"));
        // Corrected, everything is saved at once.
        detalhe->Q_Recebimento->fieldByName("Minuta")->setValue("M-3");
        // The failed item is still in the dataset with 666, so it is corrected in place. Inserting
        // another would leave the bad one to fail again.
        if (!novo) {
            QVERIFY(e.Q_Item->locate("Quantidade", 666.0));
            e.Q_Item->edit();
            e.Q_Item->fieldByName("Quantidade")->setValue(12.0);
            e.Q_Item->post();
        }
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QVERIFY(!e.isVisible());
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.recebimento_gado where minuta = 'M-3'"),
                 QString("1"));
        // The new receipt leaves property 2 and producer 3 in the order. In the other case both
        // columns are null, and concat_ws then gives an empty text, which equals the empty
        // QString.
        QCOMPARE(
            tdb->scalar("select concat_ws(',', id_propriedade_rural_receb, id_entidade_proprietario_receb) "
                        "from tulka_pec.ordem_compra_gado"),
            novo ? QString("2,3") : QString());
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.item_recebimento_gado"), novo ? "0" : "1");
    }

    // The detail's receipt buttons open the editor: add after the documentation check, change,
    // delete with confirmation; a closed slaughter schedule refuses them.
    void detailButtonsOpenTheEditor()
    {
        // Starts with no receipt in the order, then takes a single one through adding, changing
        // and deleting, so each step relies on the one before.
        abreDetalhe();
        QString titulo;
        const int shown = test::withModals([&] { QTest::mouseClick(detalhe->SpeedButton5, Qt::LeftButton); },
                                           [&](QWidget* w) {
                                               auto* e =
                                                   qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w);
                                               // Ignores a modal window that is not the editor; the
                                               // count checked afterwards still reveals it.
                                               if (!e)
                                                   return;
                                               titulo = e->windowTitle();
                                               e->activateWindow();
                                               QVERIFY(tulka::test::activate(e));
                                               digita(e->DBE_Transportadora, "9");
                                               sai(e->DBE_CodigoPecuarista);
                                               QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                                           });
        QCOMPARE(shown, 1);
        QCOMPARE(titulo, QString("Controle Recebimento Gado"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(detalhe->Q_Recebimento->recordCount(), 1);
        // Only the transporter was typed. The producer, the property, the distance of 92 and the
        // means of transport "CA" have to come from the opening or the save.
        QCOMPARE(tdb->scalar(
                     "select concat_ws(',', id_entidade_proprietario, id_propriedade_rural, km_recebimento, "
                     "sequencial_transportadora, meio_transporte) from tulka_pec.recebimento_gado"),
                 QString("1,1,92.00,9,CA"));

        test::withModals([&] { QTest::mouseClick(detalhe->SpeedButton6, Qt::LeftButton); },
                         [&](QWidget* w) {
                             if (auto* e = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w)) {
                                 e->activateWindow();
                                 QVERIFY(tulka::test::activate(e));
                                 // The box takes the digits without the colon: "0315" is stored as
                                 // "03:15".
                                 digita(e->DBE_TempoViagemCabecalho, "0315");
                                 QTest::mouseClick(e->B_Grava, Qt::LeftButton);
                             }
                         });
        QCOMPARE(tdb->scalar("select tempo_viagem from tulka_pec.recebimento_gado"), QString("03:15"));

        // The deletion is first declined and then confirmed, so the row count shows that the
        // answer decides: one receipt remains after No, none after Yes.
        messages->answers << MessageAnswer::No;
        QTest::mouseClick(detalhe->SpeedButton7, Qt::LeftButton);
        QCOMPARE(messages->lastText(), QString("Deseja excluir registro?"));
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.recebimento_gado"), QString("1"));
        messages->answers << MessageAnswer::Yes;
        QTest::mouseClick(detalhe->SpeedButton7, Qt::LeftButton);
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.recebimento_gado"), QString("0"));
        QVERIFY(detalhe->Q_Recebimento->isEmpty());

        tdb->exec(
            "insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_fechamento) values "
            "(1, 103, '2026-03-11')");
        // The handler does nothing, as no window is expected: the refusal comes as a message
        // before an editor is opened, so the count must be 0.
        const int none = test::withModals([&] { QTest::mouseClick(detalhe->SpeedButton5, Qt::LeftButton); },
                                          [](QWidget*) {});
        QCOMPARE(none, 0);
        QCOMPARE(messages->lastText(),
                 QString("Atenção! Operação Não Permitida, Escala de Abate está Fechada!"));
    }
};

// The macro supplies the program's main for this test class. The .moc include has to follow,
// because a class with Q_OBJECT defined in a .cpp file needs its generated code compiled in the
// same file.
TULKA_DATABASE_TEST_MAIN(TestRecebimentoEditor)
#include "tst_recebimento_editor.moc"
