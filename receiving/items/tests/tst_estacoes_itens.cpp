// Two workstations on one receipt item: weighing it pen by pen at both desks, adding the same
// pen at both, and leaving after the other desk deleted the item; and one scale reading that
// the F5 key confirms twice. Each desk has its own session and works its own windows.
#include "ApoioTeste.h"
#include "Estacoes.h"
#include "PesagemAoVivo.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "SerialDeviceMap.h"
#include "TF_RecebimentoGadoDetalheRecebimentoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "Typing.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tulka;
using namespace tulka::test;
using namespace tulka::teste;

namespace {
// Receipt 11 of order 103 with item 111 (12 oxen); the session user may type weights.
const char* const item111 = R"SQL(
update tulka_pec.ordem_compra_gado set data_abate = localtimestamp(0);
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, km_recebimento, data_emissao) values
  (11, 103, 1, 1, 'conferente', 92, localtimestamp(0));
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
     values (111, 11, 1, 12);
insert into tulka_rh.funcionario (codigo_funcionario, nome, situacao, username, permite_pesomanual_recebimento)
     values (30, 'Balanceiro', 'A', 'tulka_teste_conferente', 1);
)SQL";

using Pesagem = TF_RecebimentoGadoDetalheRecebimentoPesagem;
using ItemCurral = TF_RecebimentoGadoDetalheRecebimentoDetalhe;
using tulka::test::digita;

// A desk's receipt editor on receipt 11 (not shown), its item list open on item 111 being edited.
Query& itemEmEdicao(Mesa& m)
{
    m.abreDetalhe(103);
    [&] {
        QVERIFY(m.detalhe->Q_Recebimento->locate("Número Recebimento", 11.0));
    }();
    m.editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(m.detalhe.get());
    Query* item = m.editor->Q_Item;
    item->paramByName("ID_RECEBIMENTO_GADO").setValue(11.0);
    item->open();
    item->edit();
    return *item;
}

// The weighing window on item 111, shown as the record editor shows it but without its modal loop.
std::unique_ptr<Pesagem> abrePesagem(Mesa& m, const TParametrizacaoPeriferico& balanca = {})
{
    Query& item = itemEmEdicao(m);
    auto janela = std::make_unique<Pesagem>(m.editor.get());
    janela->parametroPeriferico = balanca;
    janela->balanca()->setSilencioMs(600);
    janela->prazoPesoMs = 700;
    janela->MainTable = &item;
    janela->show();
    [&] {
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    }();
    return janela;
}

// The item window with its pens on item 111, the same way.
ItemCurral& abreCurrais(Mesa& m)
{
    Query& item = itemEmEdicao(m);
    ItemCurral* janela = m.editor->F_DetalheItem;
    janela->MainTable = &item;
    janela->show();
    [&] {
        QVERIFY(QTest::qWaitForWindowActive(janela));
    }();
    return *janela;
}

// One weighing typed by hand, confirmed with F5.
void pesaManual(Pesagem& w, const QString& local, const QString& quantidade, const QString& peso)
{
    if (!w.CheckBoxManual->isChecked())
        QTest::mouseClick(w.CheckBoxManual, Qt::LeftButton);
    QVERIFY(w.CheckBoxManual->isChecked());
    digita(w.NumEditLocal, local);
    digita(w.NumEditQuantidade, quantidade);
    QTest::keyClick(&w, Qt::Key_F6);
    QTRY_COMPARE(w.focusWidget(), w.NumEditPeso);
    QTest::keyClicks(w.NumEditPeso, peso);
    QTest::keyClick(&w, Qt::Key_F5);
}

// A pen row typed in the window's row editor and confirmed.
void alocaCurral(ItemCurral& w, const QString& local, const QString& vivos)
{
    w.activateWindow();
    QTest::mouseClick(w.SB_IncluiCurral, Qt::LeftButton);
    QTRY_VERIFY(w.DBE_Local->hasFocus());
    digita(w.DBE_Local, local);
    digita(w.DBE_Vivos, vivos);
    QTest::mouseClick(w.SB_ConfirmaCurral, Qt::LeftButton);
}
} // namespace

class TestEstacoesItens : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir m_tmp;

    QString item(const char* coluna = "quantidade")
    {
        return tdb->scalar(
            QString("select %1 from tulka_pec.item_recebimento_gado where id_item_recebimento_gado = 111")
                .arg(coluna));
    }
    QString somaPesagens()
    {
        return tdb->scalar("select coalesce(sum(quantidade), 0) from tulka_pec.lote_abate_pesagem "
                           "where id_item_recebimento_gado = 111");
    }
    QString currais()
    {
        return tdb->scalar(
            "select string_agg(numero_curral || ':' || quantidade, ' ' order by numero_curral) "
            "from tulka_pec.lote_abate_curral where id_item_recebimento_gado = 111");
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
        abrePlanta(receiptPlant);
        tdb->exec(item111);
    }
    void cleanup() { fechaPlanta(); }

    // Both desks weigh item 111 pen by pen: its count is always the sum of its stored weighings,
    // each window shows it after its own weighing, and leaving (by "Sair", or by the close box
    // answering "Não") keeps it so.
    void headCountFollowsTheWeighingsOfBothDesks_data()
    {
        QTest::addColumn<bool>("pelaCaixaDeFechar");
        QTest::newRow("Sair") << false;
        QTest::newRow("close box, Não") << true;
    }
    void headCountFollowsTheWeighingsOfBothDesks()
    {
        QFETCH(bool, pelaCaixaDeFechar);
        tdb->exec("update tulka_pcp.linha_producao set pesagem_item_recebimento = 1");
        Mesa a(*tdb), b(*tdb);
        a.ativa();
        std::unique_ptr<Pesagem> ja = abrePesagem(a);
        b.ativa();
        std::unique_ptr<Pesagem> jb = abrePesagem(b);
        messages->shown.clear();

        const struct
        {
            Mesa* mesa;
            Pesagem* janela;
            const char *local, *cabecas, *contagem;
        } passos[] = {{&a, ja.get(), "1", "10", "10"},
                      {&b, jb.get(), "2", "15", "25"},
                      {&a, ja.get(), "3", "10", "35"},
                      {&b, jb.get(), "4", "5", "40"}};
        for (const auto& p : passos) {
            p.mesa->ativa();
            pesaManual(*p.janela, p.local, p.cabecas, "2000");
            QCOMPARE(p.janela->DBTextQuantidade->text(), QString(p.contagem));
            QCOMPARE(item(), QString(p.contagem));
        }
        for (auto [mesa, janela] : {std::pair{&b, jb.get()}, std::pair{&a, ja.get()}}) {
            mesa->ativa();
            if (pelaCaixaDeFechar) {
                messages->answers = {MessageAnswer::No};
                janela->close();
            } else {
                QTest::mouseClick(janela->B_Sair, Qt::LeftButton);
            }
            QTRY_VERIFY(!janela->isVisible());
        }
        QVERIFY2(messages->texts().filter("alterado").isEmpty(), qPrintable(messages->texts().join('|')));
        QCOMPARE(item(), QString("40"));
        QCOMPARE(somaPesagens(), QString("40"));
    }

    // Both desks put 8 of the item's 12 heads in pen 50: the second is refused with the pen in
    // use, then with the heads over the count; both windows still close. A larger count typed
    // for the item is stored with the pen that takes it, so it cannot be dropped afterwards.
    void pensAreUniqueAndNeverHoldMoreThanTheItem()
    {
        Mesa a(*tdb), b(*tdb);
        a.ativa();
        ItemCurral& wa = abreCurrais(a);
        b.ativa();
        ItemCurral& wb = abreCurrais(b);

        a.ativa();
        alocaCurral(wa, "50", "8");
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->texts().join('|')));
        b.ativa();
        alocaCurral(wb, "50", "8");
        // The server's words (the error dialog shows them alone).
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(
            messages->lastText().contains("O curral 50 já está alocado neste item do recebimento: altere a "
                                          "alocação que já existe."),
            qPrintable(messages->lastText()));
        messages->shown.clear();
        QTest::mouseClick(wb.SB_AlteraCurral, Qt::LeftButton);
        digita(wb.DBE_Local, "51");
        QTest::mouseClick(wb.SB_ConfirmaCurral, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().contains("A quantidade de cabeças distribuídas nos currais não pode "
                                               "ultrapassar a quantidade recebida!"),
                 qPrintable(messages->lastText()));
        QCOMPARE(currais(), QString("50:8"));

        for (auto [mesa, janela] : {std::pair{&a, &wa}, std::pair{&b, &wb}}) {
            mesa->ativa();
            messages->answers = {MessageAnswer::No};
            QTest::mouseClick(janela->B_Sair, Qt::LeftButton);
            QTRY_VERIFY2(!janela->isVisible(), qPrintable(janela->objectName()));
        }

        // A count typed for the item, then a pen changed to it, then the item's change declined.
        a.ativa();
        ItemCurral& w = abreCurrais(a);
        digita(w.DBE_Quantidade, "30");
        QTest::mouseClick(w.SB_AlteraCurral, Qt::LeftButton);
        digita(w.DBE_Vivos, "30");
        QTest::mouseClick(w.SB_ConfirmaCurral, Qt::LeftButton);
        messages->answers = {MessageAnswer::No};
        QTest::mouseClick(w.B_Sair, Qt::LeftButton);
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(currais() + " / " + item(), QString("50:30 / 30"));
    }

    // "Sair" leaves the weighing window after the other desk deleted its item; a change typed
    // meanwhile is told to be lost, nothing else.
    void leavingAfterTheItemWasDeletedElsewhere_data()
    {
        QTest::addColumn<bool>("mudouRaca");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("nothing changed") << false << QStringList();
        QTest::newRow("breed changed")
            << true << QStringList{"O registro foi alterado ou excluído por outro usuário."};
    }
    void leavingAfterTheItemWasDeletedElsewhere()
    {
        QFETCH(bool, mudouRaca);
        QFETCH(QStringList, mensagens);
        tdb->exec("update tulka_pcp.linha_producao set pesagem_item_recebimento = 1");
        Mesa a(*tdb), b(*tdb);
        a.ativa();
        std::unique_ptr<Pesagem> ja = abrePesagem(a);
        messages->shown.clear();

        // Desk B deletes the item from its receipt editor.
        TF_RecebimentoGadoDetalheRecebimento& eb = b.abreRecebimento(103, 11);
        eb.PageControl1->setCurrentWidget(eb.TS_Itens);
        QTest::mouseClick(eb.SB_ExcluiItem, Qt::LeftButton);
        QCOMPARE(item("count(*)"), QString("0"));
        messages->shown.clear();

        a.ativa();
        if (mudouRaca) {
            digita(ja->DBEdit5, "11");
            ja->NumEditLocal->setFocus();
        }
        QTest::mouseClick(ja->B_Sair, Qt::LeftButton);
        QTRY_VERIFY(!ja->isVisible());
        QCOMPARE(messages->texts(), mensagens);
    }

    // F5 pressed twice on one settled reading stores it once; the second waits for the scale to
    // leave that weight and says so when it does not. A scale that moves and settles again gives
    // the second weighing.
    void oneReadingIsStoredOnce_data()
    {
        QTest::addColumn<QStringList>("cenario");
        QTest::addColumn<int>("pesagens");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("the same reading")
            << QStringList{"--weight", "5000"} << 1
            << QStringList{
                   "A balança ainda mostra o peso que já foi gravado. Aguarde uma nova leitura estável "
                   "(retire os animais pesados ou coloque os próximos) e tente novamente."};
        QTest::newRow("moved and settled again")
            << QStringList{"--weight", "5000", "--motion-ms", "300", "--cycle-ms", "900", "--noise", "40"}
            << 2 << QStringList();
    }
    void oneReadingIsStoredOnce()
    {
        QFETCH(QStringList, cenario);
        QFETCH(int, pesagens);
        QFETCH(QStringList, mensagens);
        tdb->exec("update tulka_pcp.linha_producao set pesagem_item_recebimento = 1");
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        p.balancaComunicacao = QStringLiteral("S");
        p.TamanhoQuadro = 15;
        p.MascaraStringPeso = QStringLiteral("#,##0");
        Simulador simulador(cenario << "--rate"
                                    << "20"
                                    << "--pty");
        QVERIFY(simulador.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), simulador.pty());
        Mesa a(*tdb);
        a.ativa();
        std::unique_ptr<Pesagem> w = abrePesagem(a, p);
        w->prazoPesoMs = pesagens == 1 ? 1500 : 5000;
        QTRY_VERIFY_WITH_TIMEOUT(w->ledLigado(), 5000);
        digita(w->NumEditLocal, "3");
        digita(w->NumEditQuantidade, "10");
        messages->shown.clear();
        QTest::keyClick(w.get(), Qt::Key_F5);
        QTest::keyClick(w.get(), Qt::Key_F5);
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.lote_abate_pesagem").toInt(), pesagens);
        QCOMPARE(messages->texts(), mensagens);
        QCOMPARE(item(), QString::number(10 * pesagens));
    }
};

TULKA_DATABASE_TEST_MAIN(TestEstacoesItens)
#include "tst_estacoes_itens.moc"
