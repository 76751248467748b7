// The receipt item weighed pen by pen, worked through its widgets over the receipt editor's
// item list: the scale simulator on a pseudo-terminal, typed weighings, the item's head count
// and species lock, the grid footers and edits, the reversal of the last weighing, and the
// receipt editor opening it and refusing to delete a weighed item.
#include "ApoioTeste.h"
#include "DBGrid.h"
#include "Database.h"
#include "DatasetModel.h"
#include "ModalWindows.h"
#include "PesagemAoVivo.h"
#include "Query.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "RodapeGrade.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "SerialDeviceMap.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "TestDatabase.h"
#include "Typing.h"
#include "VisorPeso.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tulka;
using namespace tulka::teste;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
// Receipt 11 of order 103 with item 111 (oxen); the order has slaughter lot 900. The session
// user may type weights.
const char* const item111 = R"SQL(
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao, uf_placa, km_recebimento, data_emissao, data_chegada,
        codigo_motorista, motorista, minuta, pecuarista_principal) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23', 'MS', 92, localtimestamp(0), localtimestamp(0), 22, 'Motorista Seis',
   'M-1', 0);
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
     values (111, 11, 1, 20);
insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) values (900, 103, 5, 1);
insert into tulka_rh.funcionario (codigo_funcionario, nome, situacao, username, permite_pesomanual_recebimento)
     values (30, 'Balanceiro', 'A', 'tulka_teste_conferente', 1);
update tulka_pcp.linha_producao set pesagem_item_recebimento = 1;
)SQL";

using Janela = TF_RecebimentoGadoDetalheRecebimentoPesagem;
using tulka::test::digita;

// The simulator's toledo frames on a pseudo-terminal, as the workstation stores them.
struct Balanca
{
    std::unique_ptr<Simulador> simulador;
    TParametrizacaoPeriferico parametros = parametrosDoModelo(QStringLiteral("toledo"));

    explicit Balanca(QStringList argumentos)
    {
        parametros.balancaComunicacao = QStringLiteral("S");
        parametros.TamanhoQuadro = 15;
        parametros.MascaraStringPeso = QStringLiteral("#,##0");
        simulador = std::make_unique<Simulador>(argumentos << "--rate"
                                                           << "20"
                                                           << "--pty");
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), simulador->pty());
    }
};

// Opens a grid cell with a double-click, types and ends it with Enter.
void editaCelula(DBGrid* grade, int linha, int coluna, const QString& texto)
{
    const QRect cell = grade->visualRect(grade->datasetModel()->index(linha, coluna));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit* editor = nullptr;
    QTRY_VERIFY((editor = grade->viewport()->findChild<QLineEdit*>()));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, texto);
    const QPointer<QLineEdit> fechando(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!fechando);
}
} // namespace

class TestPesagemItem : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    std::unique_ptr<Query> ordens;
    std::unique_ptr<TF_RecebimentoGadoDetalhe> detalhe;
    std::unique_ptr<TF_RecebimentoGadoDetalheRecebimento> editor;
    std::unique_ptr<Janela> janela;

    // The receipt editor on receipt 11 (not shown), its item list open.
    void abreEditor()
    {
        janela.reset();
        editor.reset(); // a child of the detail: goes first
        detalhe.reset();
        ordens = std::make_unique<Query>();
        ordens->setSql(QStringList{
            "SELECT id_ordem_compra_gado \"Número Ordem Compra\" FROM tulka_pec.ordem_compra_gado",
            " WHERE id_ordem_compra_gado = 103"});
        ordens->open();
        detalhe = std::make_unique<TF_RecebimentoGadoDetalhe>();
        detalhe->setOrdem(ordens.get(), 1);
        detalhe->show();
        QVERIFY(QTest::qWaitForWindowExposed(detalhe.get()));
        QVERIFY(detalhe->Q_Recebimento->locate("Número Recebimento", 11.0));
        editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detalhe.get());
        Query* item = editor->Q_Item;
        item->paramByName("ID_RECEBIMENTO_GADO").setValue(11.0);
        item->open();
    }
    // The weighing window on item 111 (or a new item), shown as the record editor shows it
    // but without its modal loop, so the test works the window while it is open.
    Janela& abre(const TParametrizacaoPeriferico& parametros = {}, bool novo = false)
    {
        abreEditor();
        Query* item = editor->Q_Item;
        if (novo) {
            item->append();
            item->fieldByName("Código Espécie")->setValue(1.0);
        } else {
            item->edit();
        }
        janela = std::make_unique<Janela>(editor.get());
        janela->parametroPeriferico = parametros;
        janela->balanca()->setSilencioMs(600);
        janela->prazoPesoMs = 700;
        janela->MainTable = item;
        janela->show();
        [&] {
            QVERIFY(tulka::test::activate(janela.get()));
        }();
        messages->shown.clear();
        return *janela;
    }
    // One weighing typed by hand.
    void pesaManual(Janela& w, const QString& local, const QString& quantidade, const QString& peso,
                    QRadioButton* condicao)
    {
        if (!w.CheckBoxManual->isChecked())
            QTest::mouseClick(w.CheckBoxManual, Qt::LeftButton);
        QVERIFY(w.CheckBoxManual->isChecked());
        QTest::mouseClick(condicao, Qt::LeftButton);
        digita(w.NumEditLocal, local);
        digita(w.NumEditQuantidade, quantidade);
        QTest::keyClick(&w, Qt::Key_F6);
        QTRY_COMPARE(w.focusWidget(), w.NumEditPeso);
        QTest::keyClicks(w.NumEditPeso, peso);
        QTest::keyClick(&w, Qt::Key_F5);
    }
    QString pesagens()
    {
        return tdb->scalar(
            "select string_agg(format('%s:%s:%s:%s:%s:%s', numero_curral, quantidade, peso::numeric(12,1), "
            "tara::numeric(12,0), manual, tipo_pesagem), ' ' order by id_lote_abate_pesagem) "
            "from tulka_pec.lote_abate_pesagem where id_item_recebimento_gado = 111");
    }
    QString quantidadeGravada()
    {
        return tdb->scalar(
            "select quantidade from tulka_pec.item_recebimento_gado where id_item_recebimento_gado = 111");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        installScaleServices();
    }
    void init()
    {
        mapeiaComsInexistentes(m_tmp.path());
        abrePlanta(tulka::test::receiptPlant);
        tdb->exec(item111);
        conectaModulo();
    }
    void cleanup()
    {
        janela.reset();
        editor.reset();
        detalhe.reset();
        ordens.reset();
        fechaPlanta();
    }

    // The display shows gross, tare and net; a stable reading lights the LED and puts the
    // net weight in the weight field, a reading in motion takes both back.
    void stableReadingLessTareLightsTheLed()
    {
        Balanca b({"--weight", "5000", "--motion-ms", "500", "--cycle-ms", "1500", "--noise", "40"});
        QVERIFY(b.simulador->iniciado());
        Janela& w = abre(b.parametros);
        w.activateWindow();
        QVERIFY(tulka::test::activate(&w));
        QTest::keyClick(&w, Qt::Key_F8);
        QTRY_COMPARE(w.focusWidget(), w.NumEditTara);
        QVERIFY(!w.NumEditTara->isReadOnly());
        QTest::keyClicks(w.NumEditTara, "400");
        QTest::keyClick(&w, Qt::Key_F7);
        QTRY_COMPARE(w.focusWidget(), w.NumEditQuantidade);
        QVERIFY(w.NumEditTara->isReadOnly());

        QTRY_VERIFY_WITH_TIMEOUT(w.ledLigado(), 5000);
        QCOMPARE(w.NumEditPeso->value(), 4600.0);
        QCOMPARE(w.LblPesoBruto->text(), QString("5.000"));
        QCOMPARE(w.LblTara->text(), QString("400"));
        QCOMPARE(w.LblPesoLiquido->text(), QString("4.600"));
        QCOMPARE(w.LblPesoLiquido->estado(), VisorPeso::Estado::Estavel);

        QTRY_VERIFY_WITH_TIMEOUT(!w.ledLigado(), 5000);
        QCOMPARE(w.NumEditPeso->value(), 0.0);
        QCOMPARE(w.LblPesoLiquido->estado(), VisorPeso::Estado::Instavel);
    }

    // "Confirma" stores a stable reading taken from the moment it is pressed; a scale in
    // motion or gone silent stores nothing and says why.
    void confirmStoresOnlyAFreshStableReading_data()
    {
        QTest::addColumn<QStringList>("cenario");
        QTest::addColumn<bool>("silencia");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("settled") << QStringList{"--weight", "5000"} << false << QString()
                                 << "3:10:4600.0:400:0:V";
        QTest::newRow("never settles")
            << QStringList{"--weight", "5000", "--motion-ms", "1000000", "--noise", "40"} << false
            << "Nenhum peso estável" << QString();
        QTest::newRow("settled, then silent")
            << QStringList{"--weight", "5000"} << true << "Peso não informado!" << QString();
    }
    void confirmStoresOnlyAFreshStableReading()
    {
        QFETCH(QStringList, cenario);
        QFETCH(bool, silencia);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        Balanca b(cenario);
        QVERIFY(b.simulador->iniciado());
        Janela& w = abre(b.parametros);
        QTRY_COMPARE_WITH_TIMEOUT(w.LblPesoBruto->estado() == VisorPeso::Estado::Vazio, false, 5000);
        digita(w.NumEditLocal, "3");
        QTest::keyClick(&w, Qt::Key_F8);
        QTest::keyClicks(w.NumEditTara, "400");
        digita(w.NumEditQuantidade, "10");
        if (silencia) {
            QTRY_VERIFY_WITH_TIMEOUT(w.ledLigado(), 5000);
            b.simulador->termina();
            QTRY_COMPARE_WITH_TIMEOUT(w.LblPesoBruto->estado(), VisorPeso::Estado::SemComunicacao, 5000);
            QVERIFY(!w.ledLigado());
            QCOMPARE(w.NumEditPeso->value(), 0.0);
            messages->shown.clear(); // what the lost device said
        }
        QTest::mouseClick(w.b_confirma, Qt::LeftButton);
        QCOMPARE(pesagens(), gravado);
        if (mensagem.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
            QCOMPARE(w.DBTextQuantidade->text(), QString("10"));
            QVERIFY(!w.DBEdit1->isEnabled());
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QVERIFY2(messages->lastText().contains(mensagem), qPrintable(messages->lastText()));
            QVERIFY(w.DBEdit1->isEnabled());
        }
        // The typed values stay for the next weighing, the count is typed next.
        QCOMPARE(w.NumEditLocal->value(), 3.0);
        QCOMPARE(w.NumEditTara->value(), 400.0);
        QTRY_COMPARE(w.focusWidget(), w.NumEditQuantidade);
    }

    // Typed weighings: the item's count is the sum of their heads, the species is locked, the
    // footers sum the heads and only the live weights; leaving stores the item's count.
    void typedWeighingsGiveTheCountAndTheFooters()
    {
        Janela& w = abre();
        QVERIFY(w.Label_pesagem_desativada->text().contains("Balança não parametrizada"));
        pesaManual(w, "3", "10", "480,5", w.RadioButtonVivo);
        pesaManual(w, "4", "12", "40", w.RadioButtonMorto);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(pesagens(), QString("3:10:480.5:0:1:V 4:12:40.0:0:1:M"));
        QCOMPARE(w.DBTextQuantidade->text(), QString("22"));
        QVERIFY(!w.DBEdit1->isEnabled());
        QVERIFY(!w.SpeedButton12->isEnabled());
        QCOMPARE(w.RodapePesagem->texto("quantidade"), QString("22"));
        QCOMPARE(w.RodapePesagem->texto("peso"), QString("480,50"));
        // The server put them in pens 3 (live) and 4 (dead).
        QCOMPARE(w.Q_LoteAbateCurral->recordCount(), 2);
        QCOMPARE(w.RodapeAlocacao->texto("Quantidade"), QString("10"));
        QCOMPARE(w.RodapeAlocacao->texto("quantidade_morto"), QString("12"));

        QTest::mouseClick(w.B_Sair, Qt::LeftButton);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(quantidadeGravada(), QString("22"));
    }

    void confirmationRefusals_data()
    {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no weight") << "10"
                                   << "0"
                                   << "Peso não informado!";
        QTest::newRow("no heads") << "0"
                                  << "480"
                                  << "Quantidade não informada!";
    }
    void confirmationRefusals()
    {
        QFETCH(QString, quantidade);
        QFETCH(QString, peso);
        QFETCH(QString, mensagem);
        Janela& w = abre();
        pesaManual(w, "3", quantidade, peso, w.RadioButtonVivo);
        QCOMPARE(messages->texts(), QStringList{mensagem});
        QCOMPARE(messages->shown.last().title, QString("Atenção"));
        QCOMPARE(pesagens(), QString());
    }

    // A negative weight typed by hand: the box says what it allows (it only beeped, and F9 and
    // F5 then did nothing); corrected, F9 moves on and F5 stores the weighing.
    void negativeManualWeightSaysWhatIsAllowed()
    {
        Janela& w = abre();
        pesaManual(w, "3", "10", "-500", w.RadioButtonVivo);
        QCOMPARE(messages->texts(), QStringList{"O valor não pode ser negativo."});
        QTRY_COMPARE(w.focusWidget(), w.NumEditPeso);
        QCOMPARE(pesagens(), QString());
        w.NumEditPeso->selectAll();
        QTest::keyClicks(w.NumEditPeso, "500");
        QTest::keyClick(&w, Qt::Key_F9);
        QTRY_COMPARE(w.focusWidget(), w.NumEditLocal);
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(pesagens(), QString("3:10:500.0:0:1:V"));
    }

    // A new item starts with one head; without weighings there is nothing to reverse and the
    // species may still be chosen.
    void newItemWithoutWeighings()
    {
        Janela& w = abre({}, true);
        QCOMPARE(w.DBTextQuantidade->text(), QString("1"));
        QVERIFY(w.DBEdit1->isEnabled());
        QTest::mouseClick(w.SpeedButtonEstornaUltimaPesagem, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"Não existe pesagem a estornar!"});
        QCOMPARE(messages->shown.last().title, QString("Atenção"));
    }

    // In the grid, the weight of a weighing taken from the scale stays; its head count may
    // be corrected and the item's count follows.
    void scaleWeightIsKeptInTheGrid()
    {
        tdb->exec(
            "insert into tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, "
            "numero_curral, quantidade, peso, tara, manual, tipo_pesagem) values (1, 111, 3, 10, 4600, 400, "
            "0, 'V')");
        Janela& w = abre();
        QCOMPARE(w.DBG_Pesagem->columnTitles(), (QStringList{"Local", "Quantidade", "Peso Líquido"}));
        editaCelula(w.DBG_Pesagem, 0, 2, "4700");
        QCOMPARE(messages->texts(), QStringList{"Não é Possível Alterar o peso de uma Pesagem Automática. "});
        QCOMPARE(pesagens(), QString("3:10:4600.0:400:0:V"));
        QCOMPARE(w.DBG_Pesagem->datasetModel()->index(0, 2).data().toString(), QString("4.600,00"));

        messages->shown.clear();
        editaCelula(w.DBG_Pesagem, 0, 1, "9");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(pesagens(), QString("3:9:4600.0:400:0:V"));
        QCOMPARE(w.DBTextQuantidade->text(), QString("9"));
        QCOMPARE(w.RodapeAlocacao->texto("Quantidade"), QString("9"));
    }

    // The last weighing is reversed only while its lot is out of the slaughter schedule and no
    // lot of the order is released for invoicing.
    void reversingTheLastWeighing_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("restam");
        QTest::newRow("free") << QString() << QString() << "3:10:4600.0:400:0:V";
        QTest::newRow("lot in the schedule")
            << "update tulka_pec.lote_abate_curral set id_lote_abate = 900 where numero_curral = 4"
            << "A pesagem não pode ser estornada! Este lote já foi alocado na escala de abate"
            << "3:10:4600.0:400:0:V 4:2:900.0:0:1:V";
        QTest::newRow("lots released for invoicing")
            << "update tulka_pec.lote_abate set data_liberacao_fat = localtimestamp(0), "
               "usuario_liberacao_fat = "
               "'faturista'"
            << "A pesagem não pode ser estornada. Lotes já liberados para o faturamento"
            << "3:10:4600.0:400:0:V 4:2:900.0:0:1:V";
    }
    void reversingTheLastWeighing()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, mensagem);
        QFETCH(QString, restam);
        tdb->exec(
            "insert into tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, "
            "numero_curral, quantidade, peso, tara, manual, tipo_pesagem) values (1, 111, 3, 10, 4600, 400, "
            "0, 'V'), (2, 111, 4, 2, 900, 0, 1, 'V')");
        if (!situacao.isEmpty())
            tdb->exec(situacao);
        Janela& w = abre();
        QCOMPARE(w.Q_LoteAbateCurral->recordCount(), 2);
        QTest::mouseClick(w.SpeedButtonEstornaUltimaPesagem, Qt::LeftButton);
        QCOMPARE(messages->texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(pesagens(), restam);
        if (mensagem.isEmpty()) {
            QCOMPARE(w.DBTextQuantidade->text(), QString("10"));
            QCOMPARE(w.Q_LoteAbateCurral->recordCount(), 1); // the emptied pen went with it
        }
    }

    // The allocation grid adjusts the pen lots' flags and notes, stored at once.
    void allocationFlagsAreStoredAtOnce()
    {
        tdb->exec(
            "insert into tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, "
            "numero_curral, quantidade, peso, tara, manual, tipo_pesagem) values (1, 111, 3, 10, 4600, 400, "
            "0, 'V')");
        tdb->exec("update tulka_pec.lote_abate_curral set id_lote_abate = 900");
        Janela& w = abre();
        DBGrid* g = w.DBG_Alocacao;
        QCOMPARE(g->columnTitles().last(), QString("..."));
        const QModelIndex situacao = g->datasetModel()->index(0, 7);
        QCOMPARE(situacao.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // From "Observação" two cells to the right, and Space ticks the box.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->datasetModel()->index(0, 5)).center());
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Right);
        QCOMPARE(g->currentIndex().column(), 7);
        QTest::keyClick(g, Qt::Key_Space);
        QTRY_COMPARE(tdb->scalar("select situacao || situacao_lote from tulka_pec.lote_abate_curral c join "
                                 "tulka_pec.lote_abate l using (id_lote_abate)"),
                     QString("RR"));
        editaCelula(g, 0, 5, "Boi magro");
        QCOMPARE(tdb->scalar("select observacao from tulka_pec.lote_abate_curral"), QString("Boi magro"));
        QCOMPARE(situacao.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // The company's own word for the pen names the pen box and both grids' pen columns.
    void companyNamesThePen_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("coluna");
        QTest::newRow("own word") << "Baia"
                                  << "Baia(F9)"
                                  << "Baia";
        QTest::newRow("none") << ""
                              << "Local (F9)"
                              << "Local";
    }
    void companyNamesThePen()
    {
        QFETCH(QString, local);
        QFETCH(QString, rotulo);
        QFETCH(QString, coluna);
        tdb->exec(QString("update tulka_pec.parametros set local_recebimento_animais = '%1'").arg(local));
        Janela& w = abre();
        QCOMPARE(w.LabelLocal->text(), rotulo);
        QCOMPARE(w.DBG_Pesagem->columnTitles().first(), coluna);
        QCOMPARE(w.DBG_Alocacao->columnTitles().first(), coluna);
        QTest::keyClick(&w, Qt::Key_F9);
        QTRY_COMPARE(w.focusWidget(), w.NumEditLocal);
    }

    // On a line that weighs its items, the receipt editor alters an item in the weighing
    // window; an item whose animals are weighed or in pens is not deleted.
    void receiptEditorWeighsItsItems()
    {
        abreEditor();
        detalhe->Q_Recebimento->edit();
        editor->show();
        QVERIFY(tulka::test::activate(editor.get()));
        editor->PageControl1->setCurrentWidget(editor->TS_Itens);
        QStringList abertas;
        tulka::test::withModals([&] { QTest::mouseClick(editor->SB_AlteraItem, Qt::LeftButton); },
                                [&](QWidget* w) {
                                    abertas << w->objectName();
                                    QCOMPARE(F_RecebimentoGadoDetalheRecebimentoPesagem.data(), w);
                                    QTest::mouseClick(static_cast<Janela*>(w)->B_Sair, Qt::LeftButton);
                                });
        QCOMPARE(abertas, QStringList{"F_RecebimentoGadoDetalheRecebimentoPesagem"});
        QVERIFY(!F_RecebimentoGadoDetalheRecebimentoPesagem);

        tdb->exec(
            "insert into tulka_pec.lote_abate_pesagem (id_item_recebimento_gado, numero_curral, quantidade, "
            "peso, manual, tipo_pesagem) values (111, 3, 20, 9000, 1, 'V')");
        messages->shown.clear();
        QTest::mouseClick(editor->SB_ExcluiItem, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(messages->lastText().startsWith("Este item não pode ser excluído"));
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.item_recebimento_gado"), QString("1"));

        tdb->exec("delete from tulka_pec.lote_abate_pesagem");
        editor->Q_Item->refresh(); // the list as stored once the weighing went (its count with it)
        messages->shown.clear();
        QTest::mouseClick(editor->SB_ExcluiItem, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"Deseja excluir registro?"});
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.item_recebimento_gado"), QString("0"));
    }
};

TULKA_DATABASE_TEST_MAIN(TestPesagemItem)
#include "tst_pesagem_item.moc"
