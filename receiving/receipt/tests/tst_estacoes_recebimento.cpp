// Two workstations on the receipts of one order: a window left open while the other desk
// closes the order, two desks saving the same receipt, the receipt buttons of a closed order,
// automatic items of two receipts at once, and a deleted receipt's truck weighing. Each desk
// has its own session and works its own windows.
#include "DBGrid.h"
#include "Estacoes.h"
#include "ReceiptPlant.h"
#include "ReceivingFixture.h"
#include "ScriptedMessages.h"
#include "TF_RecebimentoGadoDetalheRecebimentoPesagem.h"
#include "Typing.h"
#include "widgets/TDBEdit.h"
#include "widgets/TNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tulka;
using namespace tulka::test;
using tulka::test::digita;

namespace {
// Receipt 11 of order 103, open, with its vehicle and driver (the vehicle is identified at the
// gate, so its transport boxes are on show), and its item 111 of 20 oxen.
const char* const receipt11 = R"SQL(
update tulka_pec.ordem_compra_gado set data_abate = localtimestamp(0);
update tulka_pec.parametros set informar_veiculo_ponto1 = 1;
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao, uf_placa, km_recebimento, data_emissao, data_chegada,
        codigo_motorista, motorista, minuta, pecuarista_principal) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23', 'MS', 92, localtimestamp(0), localtimestamp(0), 22, 'Motorista Seis',
   'M-1', 0);
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
     values (111, 11, 1, 20);
)SQL";
} // namespace

class TestEstacoesRecebimento : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT

    QString recebimento11(const char* coluna)
    {
        return tdb->scalar(
            QString("select %1 from tulka_pec.recebimento_gado where id_recebimento_gado = 11").arg(coluna));
    }

private Q_SLOTS:
    void init()
    {
        abrePlanta(receiptPlant);
        tdb->exec(receipt11);
    }
    void cleanup() { fechaPlanta(); }

    // Desk B has receipt 11 open while desk A closes the order: B's save (its "Grava", or the
    // tab "Itens" that saves first) writes nothing, says why, and shows the receipt read-only.
    void staleEditorDoesNotWriteOverAClosedReceipt_data()
    {
        QTest::addColumn<bool>("pelaAbaItens");
        QTest::newRow("Grava") << false;
        QTest::newRow("tab Itens") << true;
    }
    void staleEditorDoesNotWriteOverAClosedReceipt()
    {
        QFETCH(bool, pelaAbaItens);
        Mesa a(*tdb), b(*tdb);
        auto& e = b.abreRecebimento(103, 11);
        clicaAba(e.PageControl1, e.TS_Transporte);
        digita(e.DBE_Minuta, "M-999");

        a.abreDetalhe(103);
        a.fechaOuReabre();
        QCOMPARE(a.detalhe->B_FecharRecebimento->text(), QString("&Reabrir"));
        const QString versao = recebimento11("xmin");

        b.ativa();
        messages->shown.clear();
        if (pelaAbaItens)
            clicaAba(e.PageControl1, e.TS_Itens); // from "Transporte"
        else
            QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QCOMPARE(messages->texts(),
                 QStringList{"O recebimento 11 foi fechado em outra estação e não pode mais "
                             "ser alterado; nada foi gravado."});
        QCOMPARE(recebimento11("minuta"), QString("M-1"));
        QCOMPARE(recebimento11("xmin"), versao);
        QVERIFY(e.isVisible());
        QCOMPARE(e.DBE_Minuta->text(), QString("M-1"));
        QVERIFY(e.DBE_Minuta->isReadOnly());
        QVERIFY(!e.B_Grava->isEnabled());
        QVERIFY(!e.SB_IncluiItem->isEnabled());
        // Leaving asks nothing: there is nothing to store.
        messages->shown.clear();
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        QTRY_VERIFY(!e.isVisible());
        QVERIFY(messages->shown.isEmpty());
    }

    // A closed receipt opens read-only and stores nothing, not even when the order was
    // reopened and changed at another desk meanwhile.
    void closedReceiptIsShownNeverStored()
    {
        Mesa a(*tdb), b(*tdb);
        a.abreDetalhe(103);
        a.fechaOuReabre();
        auto& e = b.abreRecebimento(103, 11);
        QVERIFY(!e.B_Grava->isEnabled());
        QVERIFY(!e.B_Novo->isEnabled());
        QVERIFY(e.DBE_Minuta->isReadOnly());

        // A reopens and changes the receipt.
        a.fechaOuReabre();
        QCOMPARE(a.detalhe->B_FecharRecebimento->text(), QString("&Fechar"));
        auto& ea = a.abreRecebimento(103, 11);
        clicaAba(ea.PageControl1, ea.TS_Transporte);
        digita(ea.DBE_Minuta, "M-A");
        QTest::mouseClick(ea.B_Grava, Qt::LeftButton);
        QTRY_VERIFY(!ea.isVisible());
        QCOMPARE(recebimento11("minuta"), QString("M-A"));
        const QString versao = recebimento11("xmin");

        // B, still on the closed receipt, saves with Ctrl+S and leaves.
        b.ativa();
        messages->shown.clear();
        e.activateWindow();
        QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        QTRY_VERIFY(!e.isVisible());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->texts().join('|')));
        QCOMPARE(recebimento11("minuta"), QString("M-A"));
        QCOMPARE(recebimento11("xmin"), versao);
    }

    // Two desks on one receipt: the second save does not undo the first. It is refused, the
    // editor shows what is stored, and saving again then keeps both changes.
    void secondSaveDoesNotUndoTheFirst()
    {
        Mesa a(*tdb), b(*tdb);
        auto& ea = a.abreRecebimento(103, 11);
        auto& eb = b.abreRecebimento(103, 11);
        clicaAba(eb.PageControl1, eb.TS_Transporte);

        a.ativa();
        clicaAba(ea.PageControl1, ea.TS_Transporte);
        digita(ea.DBE_Minuta, "M-A");
        QTest::mouseClick(ea.B_Grava, Qt::LeftButton);
        QTRY_VERIFY(!ea.isVisible());

        b.ativa();
        messages->shown.clear();
        digita(eb.DBE_KmRecebimento, "120");
        QTest::mouseClick(eb.B_Grava, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"O registro foi alterado ou excluído por outro usuário."});
        QVERIFY(eb.isVisible());
        QCOMPARE(eb.DBE_Minuta->text(), QString("M-A"));
        QCOMPARE(eb.DBE_KmRecebimento->text(), QString("92"));
        QCOMPARE(recebimento11("minuta || ' ' || km_recebimento::int"), QString("M-A 92"));

        digita(eb.DBE_KmRecebimento, "120");
        messages->shown.clear();
        QTest::mouseClick(eb.B_Grava, Qt::LeftButton);
        QTRY_VERIFY(!eb.isVisible());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->texts().join('|')));
        QCOMPARE(recebimento11("minuta || ' ' || km_recebimento::int"), QString("M-A 120"));
    }

    // Once its receipts are closed the order adds and deletes none, and its receipts open
    // read-only down to the item weighing; a desk that still shows the order open is told, and
    // changes nothing.
    void closedOrderAddsDeletesAndWeighsNothing_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("Inclui") << "SpeedButton5";
        QTest::newRow("Exclui") << "SpeedButton7";
    }
    void closedOrderAddsDeletesAndWeighsNothing()
    {
        QFETCH(QString, botao);
        tdb->exec("update tulka_pcp.linha_producao set pesagem_item_recebimento = 1");
        Mesa a(*tdb), b(*tdb);
        b.abreDetalhe(103);
        TF_RecebimentoGadoDetalhe& da = a.abreDetalhe(103);
        a.fechaOuReabre();
        for (QWidget* w : {static_cast<QWidget*>(da.SpeedButton5), static_cast<QWidget*>(da.SpeedButton7)})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!da.Adiciona3->isEnabled());
        QVERIFY(!da.Exclui3->isEnabled());
        QVERIFY(da.SpeedButton6->isEnabled());

        // "Altera" shows the receipt, and its item in the weighing window, read-only.
        QStringList vistas;
        int pesagensDepoisF5 = -1;
        vistas = comJanelas(
            [&] { QTest::mouseClick(da.SpeedButton6, Qt::LeftButton); },
            [&](QWidget* w) {
                if (auto* e = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w)) {
                    QVERIFY(!e->B_Grava->isEnabled());
                    QVERIFY(!e->SB_IncluiItem->isEnabled());
                    QVERIFY(!e->SB_ExcluiItem->isEnabled());
                    e->PageControl1->setCurrentWidget(e->TS_Itens);
                    QTest::mouseClick(e->SB_AlteraItem, Qt::LeftButton);
                    QTest::mouseClick(e->B_Sair, Qt::LeftButton);
                } else if (auto* p = qobject_cast<TF_RecebimentoGadoDetalheRecebimentoPesagem*>(w)) {
                    QVERIFY(!p->b_confirma->isEnabled());
                    QVERIFY(!p->B_Grava->isEnabled());
                    QVERIFY(!p->SpeedButtonEstornaUltimaPesagem->isEnabled());
                    QTest::mouseClick(p->CheckBoxManual, Qt::LeftButton);
                    p->NumEditQuantidade->setValue(5);
                    p->NumEditPeso->setValue(2000);
                    QTest::keyClick(p, Qt::Key_F5);
                    pesagensDepoisF5 =
                        tdb->scalar("select count(*) from tulka_pec.lote_abate_pesagem").toInt();
                    QTest::mouseClick(p->B_Sair, Qt::LeftButton);
                }
            });
        QCOMPARE(vistas, (QStringList{"F_RecebimentoGadoDetalheRecebimento",
                                      "F_RecebimentoGadoDetalheRecebimentoPesagem"}));
        QCOMPARE(pesagensDepoisF5, 0);

        // Desk B still shows the order open.
        b.ativa();
        messages->shown.clear();
        auto* botaoB = b.detalhe->findChild<TSpeedButton*>(botao);
        QVERIFY(botaoB->isEnabled());
        const QStringList abertas =
            comJanelas([&] { QTest::mouseClick(botaoB, Qt::LeftButton); }, [](QWidget*) {});
        QCOMPARE(abertas, QStringList());
        QCOMPARE(messages->texts(),
                 QStringList{"O recebimento desta ordem de compra já foi fechado em outra estação."});
        QCOMPARE(b.detalhe->B_FecharRecebimento->text(), QString("&Reabrir"));
        QVERIFY(!botaoB->isEnabled());
        QCOMPARE(
            tdb->scalar("select string_agg(id_recebimento_gado || ':' || (data_fechamento is not null), ',') "
                        "from tulka_pec.recebimento_gado"),
            QString("11:true"));
        QCOMPARE(tdb->scalar("select quantidade from tulka_pec.item_recebimento_gado"), QString("20"));
    }

    // Two receipts of the order take their automatic items at once: the second counts what the
    // first took, and nothing is received twice (the order bought 20 oxen and 10 cows).
    void automaticItemsOfTwoReceiptsCountEachOther()
    {
        tdb->exec("update tulka_pec.parametros set itens_compra_automatico = 1, informar_veiculo_ponto1 = 0;"
                  "delete from tulka_pec.item_recebimento_gado;"
                  "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
                  "id_entidade_proprietario, id_propriedade_rural, conferente, km_recebimento, data_emissao) "
                  "values "
                  "(12, 103, 1, 1, 'conferente', 92, localtimestamp(0))");
        Mesa a(*tdb), b(*tdb);
        auto& ea = a.abreRecebimento(103, 11, false);
        auto& eb = b.abreRecebimento(103, 12, false);

        // B's items are made in a transaction that stays open a moment longer (a slow save).
        b.ativa();
        b.executa("begin");
        clicaAba(eb.PageControl1, eb.TS_Transporte);
        clicaAba(eb.PageControl1, eb.TS_Itens);
        QCOMPARE(eb.Q_Item->recordCount(), 2);
        QTimer::singleShot(400, [&b] { b.executa("commit"); });

        a.ativa();
        clicaAba(ea.PageControl1, ea.TS_Transporte);
        clicaAba(ea.PageControl1, ea.TS_Itens);
        QTRY_COMPARE(tdb->scalar("select count(*) from pg_stat_activity where state = 'idle in transaction' "
                                 "and datname = current_database()"),
                     QString("0"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->texts().join('|')));
        QCOMPARE(ea.Q_Item->recordCount(), 0);
        QCOMPARE(tdb->scalar("select string_agg(id_especie_gado || ':' || quantidade, ' ' order by "
                             "id_especie_gado) from tulka_pec.item_recebimento_gado"),
                 QString("1:20 2:10"));
    }

    // A deleted receipt takes its own truck weighing along (each receipt weighs its truck): the
    // order's weight at both desks is what is stored, with no weighing left of a receipt that
    // went, weighed or not.
    void deletedReceiptTakesItsTruckWeighing()
    {
        tdb->exec(
            "update tulka_pec.parametros set pesagem_recebimento = 0, informar_veiculo_ponto1 = 0;"
            "delete from tulka_pec.item_recebimento_gado;"
            "insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, "
            "peso_liquido) values (31, 103, 30000, 12000, 18000), (32, 103, 0, 0, 0), (33, 103, 14500, "
            "12000, "
            "2500);"
            "update tulka_pec.recebimento_gado set id_pesagem_gado = 31;"
            "insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "id_entidade_proprietario, id_propriedade_rural, conferente, km_recebimento, id_pesagem_gado) "
            "values "
            "(12, 103, 1, 1, 'conferente', 92, 32), (13, 103, 1, 1, 'conferente', 92, 33);"
            "insert into tulka_pec.item_recebimento_gado (id_recebimento_gado, id_especie_gado, quantidade) "
            "values (13, 1, 5)");
        Mesa a(*tdb), b(*tdb);
        b.abreDetalhe(103);
        TF_RecebimentoGadoDetalhe& da = a.abreDetalhe(103);
        QCOMPARE(da.LB_PesoTotal->text(), QString("20.500"));
        for (double recebimento : {11.0, 12.0}) {
            QVERIFY(da.Q_Recebimento->locate("Número Recebimento", recebimento));
            QTest::mouseClick(da.SpeedButton7, Qt::LeftButton);
        }
        QCOMPARE(tdb->scalar("select string_agg(id_pesagem_gado::text, ',') from tulka_pec.pesagem_gado"),
                 QString("33"));
        QCOMPARE(da.LB_PesoTotal->text(), QString("2.500"));

        // Desk B's totals, read again when its receipt window closes.
        b.ativa();
        QVERIFY(b.detalhe->Q_Recebimento->locate("Número Recebimento", 13.0));
        comJanelas([&] { QTest::mouseClick(b.detalhe->SpeedButton6, Qt::LeftButton); },
                   [](QWidget* w) {
                       if (auto* e = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(w))
                           QTest::mouseClick(e->B_Sair, Qt::LeftButton);
                   });
        QCOMPARE(b.detalhe->LB_PesoTotal->text(), QString("2.500"));
    }
};

TULKA_DATABASE_TEST_MAIN(TestEstacoesRecebimento)
#include "tst_estacoes_recebimento.moc"
