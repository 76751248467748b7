// The receiving detail of one order over a small plant: an order with receipts, items,
// weighings, invoices and slaughter lots, another without receipts, and the outside
// systems stood in by recording (or failing) implementations of their interfaces.
#include "CloseWhenShown.h"
#include "DBGrid.h"
#include "Database.h"
#include "ModalWindows.h"
#include "OrderPlant.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ReceivingNotifications.h"
#include "ScriptedMessages.h"
#include "TF_Aguarde.h"
#include "TF_OrdemCompraDetalheNFP.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TestDatabase.h"
#include "Transaction.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <libpq-fe.h>
#include <stdexcept>

using namespace tulka;
using tulka::test::CloseWhenShown;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;

namespace {
// Runs right after the shared order plant and leans on its rows. Order 103 has receipt 11 (1500
// Boi, 5 Vaca), receipt 12 (4 Vaca), one real weighing of 18000 and an empty one, and invoice 61
// with items beside 62 without; order 104 has one item and nothing else. The totals asserted below
// come from these numbers, so a changed quantity moves several tests. The procedure fails when its
// session sets tulka.falha_protheus; it runs with its caller's rights, hence the grant.
const char* const plant = R"SQL(
insert into tulka_pec.propriedade_rural_distancia values (1, 1, 12, 80);
insert into tulka_pec.especie_gado (id_especie_gado, descricao, sexo) values (1, 'Boi', 'M'), (2, 'Vaca', 'F');
insert into tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) values (1101, 'Compra de gado');
insert into tulka_ven.transportadora (sequencial_transportadora, razao_social) values (7, 'Transportes Rápidos');
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, valor_total, data_compra, usuario) values
  (103, 1, 10, current_date + 1, 'AP', 1, 2, 1, 3000, '2026-03-02', 'comprador'),
  (104, 1, 10, current_date + 1, 'AP', 1, 2, 1, 4000, '2026-03-03', 'comprador');
insert into tulka_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, quantidade) values
  (103, 1, 1500), (103, 2, 10), (104, 1, 7);
insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, tara, peso_liquido,
        placa_caminhao, quantidade_bovino) values (51, 103, 30000, 12000, 18000, 'ABC1D23', 20), (52, 103, 0, 0, 0, 'XYZ9999', 3);
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao, sequencial_transportadora, km_recebimento, observacao) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23', 7, 1234, 'primeira carga'),
  (12, 103, 1, 1, 'conferente', 'XYZ9999', null, null, null);
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
  values (1, 11, 1, 1500), (2, 11, 2, 5), (3, 12, 2, 4);
insert into tulka_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) values (31, 103, 7, 1);
insert into tulka_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade,
        id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, data_emissao, valor_total,
        valor_icms, modelo_documento_fiscal) values
  (61, 103, 1, 1, 1101, 900, '2026-03-04', 1234567.5, 12, 4), (62, 103, 1, null, 1101, 901, '2026-03-04', 100, 0, 1);
insert into tulka_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor, id_especie_gado, quantidade, valor)
  values (61, 1, 1500, 1234567.5), (61, 2, 5, 0);
-- Outside systems registered, as a plant that uses them has.
insert into tulka_mat.integracao_api (id_integracao_api, nome, url) values
  (1, 'PROTHEUS', 'http://127.0.0.1:9/protheus'), (2, 'QuendralWebhooks', 'http://127.0.0.1:9/webhooks');
insert into tulka_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure) values
  (1, 'RECEBIMENTOANIMAIS', 'public.protheus_recebimento'), (2, 'RecebimentoAnimais', null);
create table public.protheus_chamada (chave text, operacao text);
create procedure public.protheus_recebimento(p_chave text, p_operacao text) language plpgsql as $$
begin
    if current_setting('tulka.falha_protheus', true) = 'sim' then
        raise exception 'Protheus recusou o recebimento %', p_chave;
    end if;
    insert into public.protheus_chamada values (p_chave, p_operacao);
end $$;
grant all on public.protheus_chamada to public;
)SQL";

// What the outside systems were told.
struct Outside
{
    // Successful calls in the order they arrived. A call made to fail leaves no entry, so an
    // expected list shows exactly what the outside accepted.
    QStringList calls;
    // Empty means nothing fails. The fault test copies its data column straight into this field,
    // so the names here and in its rows must stay the same.
    QString failAt;               // "api", "apiFactory", "webhook", "webhookThrows"
    std::function<void()> during; // runs inside the API call (the window is busy then)
};
// Borrowed pointer to the test object's own record, set by init before a factory can build
// anything. The recorders reach their state through it because the window creates and owns them.
Outside* outside = nullptr;

// Stands in for the integration API: runs the test's hook, then fails or records, in that order.
class RecordingApi : public ReceivingApi
{
public:
    void integrarRecebimentoGado(double id, tOperacao op) override
    {
        // The hook comes before the failure check and the record, so a test can act while the
        // window waits for the answer.
        if (outside->during)
            outside->during();
        if (outside->failAt == QLatin1String("api"))
            throw std::runtime_error("API de Integração fora do ar");
        // Order 103 being closed reads "api 103 tInsere"; an operation other than tInsere is
        // written as tDelete.
        outside->calls
            << QStringLiteral("api %1 %2").arg(id).arg(op == tOperacao::tInsere ? "tInsere" : "tDelete");
    }
};

// Stands in for the webhook, which can fail in two ways: by throwing, or by answering with a text
// that is not "OK". The window must treat both as failure.
class RecordingWebhook : public ReceivingWebhook
{
public:
    QString Post_RecebimentoAnimais(const QString& id, const QString& op, const QString& json) override
    {
        if (outside->failAt == QLatin1String("webhookThrows"))
            throw std::runtime_error("tempo esgotado");
        // The answer itself is the reason for the refusal; the fault test expects it in the
        // message shown to the user.
        if (outside->failAt == QLatin1String("webhook"))
            return QStringLiteral("Recebimento rejeitado");
        // Closing order 103 gives "webhook 103 I N", reopening it "webhook 103 D N".
        outside->calls << QStringLiteral("webhook %1 %2 %3").arg(id, op, json);
        return QStringLiteral("OK");
    }
};

// Object names of the enabled widgets, in the order given, so the result compares directly with a
// fixed list. A widget inside a disabled parent counts as disabled too, because isEnabled() looks
// at the whole chain.
QStringList enabledOf(const QList<QWidget*>& widgets)
{
    QStringList out;
    for (const QWidget* w : widgets)
        if (w->isEnabled())
            out << w->objectName();
    return out;
}
} // namespace

// Two database sessions are at work in these tests: tdb arranges and inspects the data from
// outside, while db is the session the windows use. Settings made with "set" therefore reach the
// windows only through db, whereas tables, rows and triggers can be changed through tdb.
class TestDetalhe : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    std::unique_ptr<Query> ordens;
    // Emptied by init for each test and data row, so neither calls nor planned failures carry
    // over.
    Outside recorded;

    // The board's order list on the given order, as the board hands it over.
    Query* ordem(double id)
    {
        // The window receives a bare pointer, so the query is kept here. A new one destroys the
        // last, which is why abre passes the result to setOrdem at once, even for a window already
        // used on another order.
        ordens = std::make_unique<Query>();
        ordens->setSql(test::ordemDoQuadroSql());
        ordens->paramByName("ID").setValue(id);
        ordens->open();
        return ordens.get();
    }
    // Shows the detail of the order as the board does, but without its modal loop, so the
    // test works the window while it is open.
    void abre(TF_RecebimentoGadoDetalhe& d, double id)
    {
        // The order goes in before the window is shown; its tabs, buttons and totals depend on it.
        // Calling this again on the same window loads the new state.
        d.setOrdem(ordem(id), 1);
        d.show();
        // A failed QVERIFY here leaves just this helper, not the test that called it; the test
        // then goes on with the failure already recorded.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
    }
    // Every stored value of the order, its receipts and its lots, as the server renders them.
    QString rows(int order = 103)
    {
        // Used as a before and after picture: whole rows as JSON, so a change in any column shows.
        // Fixed ordering keeps the text stable, and concat_ws skips nulls, so order 104, without
        // receipts or lots, yields just its own row. Weighings, invoices and receipt items are not
        // part of it.
        return tdb->scalar(
            QStringLiteral(
                "select concat_ws(E'\\n', (select row_to_json(o)::text from tulka_pec.ordem_compra_gado o "
                "where id_ordem_compra_gado = %1), (select string_agg(row_to_json(r)::text, E'\\n' order "
                "by id_recebimento_gado) from tulka_pec.recebimento_gado r where id_ordem_compra_gado = "
                "%1), (select string_agg(row_to_json(l)::text, E'\\n' order by id_lote_abate) from "
                "tulka_pec.lote_abate l where id_ordem_compra_gado = %1))")
                .arg(order));
    }
    // The three weighing buttons, then include, change and delete of invoices. Six of them are
    // enabled on an open order and one, the invoice change button, on a closed one.
    QList<QWidget*> seisBotoes(TF_RecebimentoGadoDetalhe& d)
    {
        return {d.b_IncluiPesagem, d.b_AlteraPesagem, d.b_ExcluiPesagem,
                d.SpeedButton11,   d.SpeedButton1,    d.SpeedButton13};
    }
    // Answers the coming question with Yes and presses the button that both closes and reopens;
    // which of the two happens depends on the state the window is in. The answer must be queued
    // first, since the question is asked and answered inside the click.
    void fechaOuReabre(TF_RecebimentoGadoDetalhe& d)
    {
        messages->answers << MessageAnswer::Yes;
        QTest::mouseClick(d.B_FecharRecebimento, Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs once, ahead of the first init, so the variable is in the environment before a plant or
    // window is opened.
    void initTestCase() { qputenv("ClientName", "ESTACAO-DETALHE"); }
    void init()
    {
        // The shared plant goes first because the rows added here refer to companies, people and
        // properties it creates. Each test gets the plant anew, so tests may close, delete and
        // alter freely.
        abrePlanta(QString::fromUtf8(test::orderPlant) + QString::fromUtf8(plant));
        conectaModulo();
        recorded = Outside{};
        outside = &recorded;
        // Failing while the API is being built is a separate fault from failing when it is called,
        // hence the check here rather than in RecordingApi. The lambda reads the record at call
        // time, so a test can set failAt after init.
        setReceivingApiFactory([](Database&) -> std::unique_ptr<ReceivingApi> {
            if (outside->failAt == QLatin1String("apiFactory"))
                throw std::runtime_error("API de Integração sem configuração");
            return std::make_unique<RecordingApi>();
        });
        setReceivingWebhookFactory([](Database&) { return std::make_unique<RecordingWebhook>(); });
    }
    void cleanup()
    {
        // One test installs a wait indicator and others replace the factories; clearing all three
        // here keeps them from leaking into the next test, also when a test stopped halfway.
        setWaitIndicatorFactory({});
        setReceivingApiFactory(nullptr);
        setReceivingWebhookFactory(nullptr);
        // The order query belongs to the connection, so it goes before the plant is closed.
        ordens.reset();
        fechaPlanta();
    }

    // With 1 the weighings have a tab of their own; with 0 that tab is hidden and a weighing
    // belongs to a receipt.
    void pesagemTabFollowsCompanyParameter_data()
    {
        QTest::addColumn<int>("pesagemRecebimento");
        QTest::newRow("weighings apart") << 1;
        QTest::newRow("weighing inside each receipt") << 0;
    }
    void pesagemTabFollowsCompanyParameter()
    {
        QFETCH(int, pesagemRecebimento);
        // Receipt 11 is tied to weighing 52 in both rows, but the number should matter just when
        // the parameter is 0. Done before the window exists, since it reads the parameter for
        // itself.
        tdb->exec(
            QStringLiteral(
                "update tulka_pec.parametros set pesagem_recebimento = %1;"
                "update tulka_pec.recebimento_gado set id_pesagem_gado = 52 where id_recebimento_gado = 11")
                .arg(pesagemRecebimento));
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        // A hidden tab keeps its index, so it can be looked up in both cases.
        const int tab = d.PageControl1->indexOf(d.TabPesagem);
        QCOMPARE(d.PageControl1->isTabVisible(tab), pesagemRecebimento != 0);
        // With the weighing tab hidden, the window must open on the receipts rather than on a page
        // the user cannot see.
        QCOMPARE(d.PageControl1->currentWidget(), pesagemRecebimento != 0 ? d.TabPesagem : d.TabRecebimento);
        QCOMPARE(d.DBGrid1->columnTitles(),
                 (QStringList{"Placa", "Km Rodado", "Data Embarque", "Data Chegada", "Motorista",
                              "Quantidade Bovino", "Observação"}));
        // The ticket: any weighing on show, then the current weighing's net weight.
        QVERIFY(d.b_ImprimeTicket->isEnabled());
        // Weighing 52 has a net weight of 0, so there is no ticket to print; 51, with 18000,
        // brings the button back.
        QVERIFY(d.Q_Pesagem->locate("id_pesagem_gado", 52.0));
        QVERIFY(!d.b_ImprimeTicket->isEnabled());
        QVERIFY(d.Q_Pesagem->locate("id_pesagem_gado", 51.0));
        QVERIFY(d.b_ImprimeTicket->isEnabled());
        QCOMPARE(d.Q_Pesagem->fieldByName("Peso Bruto")->displayText(), QString("30.000"));

        // A new weighing's defaults; its number comes from the receipt when each receipt weighs.
        QVERIFY(d.Q_Recebimento->locate("Número Recebimento", 11.0));
        // Asking for nextval uses up a number itself, so the insert is expected to draw the one
        // after it.
        const double next = tdb->scalar("select nextval('tulka_pec.sq_pesagem_gado')").toDouble() + 1;
        // Fills the defaults of a new record in the window without storing it; the checks that
        // follow look at those defaults.
        d.Q_Pesagem->insert();
        // With weighings apart the number comes from the sequence; with 0 it is the 52 that the
        // current receipt, 11, already carries. This is why receipt 11 was located first.
        QCOMPARE(d.Q_Pesagem->fieldByName("id_pesagem_gado")->asFloat(),
                 pesagemRecebimento != 0 ? next : 52.0);
        QCOMPARE(d.Q_Pesagem->fieldByName("id_ordem_compra_gado")->asFloat(), 103.0);
        QCOMPARE(d.Q_Pesagem->fieldByName("Balanceiro")->asString(), TestDatabase::clerkName());
        // Equals 12 + 80, the two distances in the plant's first row.
        QCOMPARE(d.Q_Pesagem->fieldByName("Km Rodado")->asFloat(), 92.0);
        QCOMPARE(d.Q_Pesagem->fieldByName("Tara")->asFloat(), 0.0);
        QVERIFY(d.Q_Pesagem->fieldByName("Data Chegada")->asDateTime().isValid());
        // Drops the unsaved record, so the window closes without a pending change.
        d.Q_Pesagem->cancel();
        QVERIFY(messages->shown.isEmpty());
    }

    void showsOrderReceiptsInvoicesAndTotals()
    {
        TF_RecebimentoGadoDetalhe d;
        // Order 103 covers the filled case; the end of the test takes the same window to 104, so
        // values left over from the first order would show.
        abre(d, 103);
        QCOMPARE(d.windowTitle(), QString("Detalhes do Recebimento de Gado"));
        QCOMPARE(d.findChild<QLabel*>("DBText_Numero")->text(), QString("103"));
        QCOMPARE(d.findChild<QLabel*>("DBText_Pecuarista")->text(), QString("Pecuarista Um"));
        QCOMPARE(d.findChild<QLabel*>("DBText_Comprador")->text(), QString("comprador"));
        QVERIFY(d.B_Novo->isHidden());
        QVERIFY(d.B_Grava->isHidden());
        QCOMPARE(d.DBGrid3->columnTitles(),
                 (QStringList{"Número", "Pecuarista", "Propriedade Rural", "Cidade", "UF", "Conferente",
                              "Transportadora", "Razão Social", "Placa", "Cabeças", "Observação"}));
        QCOMPARE(d.DBGrid2->columnTitles(), (QStringList{"Número", "Data Emissão", "Pecuarista",
                                                         "Propriedade Rural", "Valor Total", "Valor ICMS"}));
        QCOMPARE(d.Q_Recebimento->recordCount(), 2);
        // Receipt 11 is current: 1500 Boi + 5 Vaca.
        QCOMPARE(d.Q_Recebimento->fieldByName("Cabeças")->asFloat(), 1505.0);
        QCOMPARE(d.Q_Recebimento->fieldByName("Cidade")->asString(), QString("Campo Grande"));
        QCOMPARE(d.Q_Recebimento->fieldByName("Razão Social")->asString(), QString("Transportes Rápidos"));
        QCOMPARE(d.Q_Recebimento->fieldByName("KM Recebimento")->displayText(), QString("1.234"));
        // Reads the second row without moving the current record. The plant's insert names no
        // principal for receipt 12; the 11 found here is the first receipt of the same order.
        QCOMPARE(
            d.Q_Recebimento->valueAt(1, d.Q_Recebimento->fieldByName("id_recebimento_principal")->index())
                .toDouble(),
            11.0);
        // The totals add up receipts, not what was ordered: Vaca is 5 + 4 = 9, although the order
        // asks for 10. The weight is 18000 + 0, and the average 18000 / 1509 = 11.93, shown
        // rounded as 12.
        QCOMPARE(d.LB_TotalBoi->text(), QString("1.500"));
        QCOMPARE(d.LB_TotalVaca->text(), QString("9"));
        QCOMPARE(d.LB_TotalGeral->text(), QString("1.509"));
        QCOMPARE(d.LB_PesoTotal->text(), QString("18.000"));
        QCOMPARE(d.LB_Media->text(), QString("12"));
        // Invoices: the totals count only invoices that have items.
        QCOMPARE(d.Q_NotaFiscal->recordCount(), 2);
        QCOMPARE(d.Q_NotaFiscal->fieldByName("Valor Total")->displayText(), QString("1.234.567,50"));
        QCOMPARE(d.Q_NotaFiscal->fieldByName("descricao_documento_fiscal")->asString(),
                 QString("4 - Nota Fiscal de Produtor"));
        QCOMPARE(d.LB_TotalNota->text(), QString("1"));
        QCOMPARE(d.LB_NotaBoi->text(), QString("1.500"));
        QCOMPARE(d.LB_NotaVaca->text(), QString("5"));
        QCOMPARE(d.LB_ValorTotalGeral->text(), QString("1.234.567,50"));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
        QCOMPARE(enabledOf(seisBotoes(d)).size(), 6);

        // A click on a title orders that grid by the column.
        d.PageControl1->setCurrentWidget(d.TabRecebimento);
        // Column 9, "Cabeças", may lie outside the visible part of the grid, and a click there
        // would miss its title.
        d.DBGrid3->scrollTo(d.DBGrid3->model()->index(0, 9));
        QHeaderView* header = d.DBGrid3->horizontalHeader();
        // Five pixels into the section keeps the click off the border, where a header takes it as
        // a resize.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(9) + 5, header->height() / 2));
        // Ascending by head count puts receipt 12, with 4, ahead of receipt 11, with 1505.
        QCOMPARE(d.Q_Recebimento->valueAt(0, 0).toDouble(), 12.0);

        // The same window on an order without receipts: blank totals, still open.
        d.close();
        abre(d, 104);
        QCOMPARE(d.Q_Recebimento->recordCount(), 0);
        // Sums over nothing are shown blank, not as zero; the invoice count checked after the loop
        // is the exception and shows 0.
        for (QLabel* total : {d.LB_TotalBoi, d.LB_TotalVaca, d.LB_TotalGeral, d.LB_PesoTotal, d.LB_Media,
                              d.LB_NotaBoi, d.LB_ValorTotalGeral})
            QCOMPARE(total->text(), QString());
        QCOMPARE(d.LB_TotalNota->text(), QString("0"));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
        QVERIFY(messages->shown.isEmpty());
    }

    // A settlement that is closed and not cancelled locks the order. The change-invoice button
    // stays on because it is also the way to look at an invoice.
    void settledOrderIsReadOnlyButInvoicesStillOpen()
    {
        tdb->exec(
            "insert into tulka_pec.acerto (id_ordem_compra_gado, encerrado, cancelado) values (103, 1, 0)");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        // The eleven buttons go in and two come out, in list order, so a button wrongly left on
        // shows up by name.
        QCOMPARE(enabledOf({d.SpeedButton5, d.SpeedButton6, d.SpeedButton7, d.SpeedButton11, d.SpeedButton1,
                            d.SpeedButton13, d.b_IncluiPesagem, d.b_AlteraPesagem, d.b_ExcluiPesagem,
                            d.B_FecharRecebimento, d.B_Sair}),
                 (QStringList{"SpeedButton1", "B_Sair"}));
        // The menu actions lead to the same changes as the buttons and have to be switched off
        // with them.
        for (QAction* a : {d.Adiciona3, d.Modifica3, d.Exclui3, d.Adiciona5, d.Modifica5, d.Exclui5})
            QVERIFY(!a->isEnabled());
        // The lists can still be read.
        QVERIFY(d.DBGrid3->isEnabled() && d.DBGrid2->isEnabled());
        // Change-invoice still opens the current invoice.
        d.PageControl1->setCurrentWidget(d.TabNotaFiscal);
        QString aberta;
        // The result is the number of modal windows that came up during the click; exactly one is
        // expected, and its object name tells which.
        QCOMPARE(test::withModals([&] { QTest::mouseClick(d.SpeedButton1, Qt::LeftButton); },
                                  [&](QWidget* w) { aberta = w->objectName(); }),
                 1);
        QCOMPARE(aberta, QString("F_OrdemCompraDetalheNFP"));
        QTest::mouseClick(d.B_Sair, Qt::LeftButton);
        // Leaves room for the close to happen in a later turn of the event loop.
        QTRY_VERIFY(!d.isVisible());

        // A cancelled settlement does not count; the same window is usable again.
        tdb->exec("update tulka_pec.acerto set cancelado = 1");
        // The settlement is read again on each opening, so the window locked a moment ago must
        // come back with its buttons on.
        abre(d, 103);
        QCOMPARE(enabledOf({d.SpeedButton5, d.SpeedButton11, d.SpeedButton13, d.B_FecharRecebimento}).size(),
                 4);
        QVERIFY(d.DBGrid3->isEnabled() && d.Adiciona3->isEnabled());
    }

    // A settled order whose receipts are closed still shows its invoices: the list, and each
    // invoice opened read-only by the change button or a double click.
    void settledAndClosedOrderStillShowsItsInvoices()
    {
        // The receipt rules are off just for the update that stamps the closing date, and on again
        // before the window opens, so the window meets them in their normal state.
        tdb->exec(
            "insert into tulka_pec.acerto (id_ordem_compra_gado, encerrado, cancelado) values (103, 1, 0);"
            // Receipts closed as they stand, not re-enacted through the closing routine.
            "call tulka_pec.regras_recebimento(false);"
            "update tulka_pec.recebimento_gado set data_fechamento = localtimestamp(0);"
            "call tulka_pec.regras_recebimento(true)");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        // The caption follows the receipts' closing date, not the order's situation, which this
        // setup leaves alone.
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        d.PageControl1->setCurrentWidget(d.TabNotaFiscal);
        QVERIFY(d.SpeedButton1->isEnabled());
        QVERIFY(d.DBGrid2->isEnabled());
        QVERIFY(!d.SpeedButton11->isEnabled() && !d.SpeedButton13->isEnabled());
        bool somenteLeitura = false;
        // Inspects the opened invoice. QVERIFY leaves only the lambda on failure, so the flag
        // stays false and the check after the click fails as well.
        auto olha = [&](QWidget* w) {
            auto* nota = qobject_cast<TF_OrdemCompraDetalheNFP*>(w);
            QVERIFY(nota);
            // Read-only means that saving is off and the value cannot be typed over, whether the
            // field is disabled or merely locked.
            somenteLeitura = !nota->B_Grava->isEnabled() &&
                             (!nota->DBE_ValorTotal->isEnabled() || nota->DBE_ValorTotal->isReadOnly());
        };
        QCOMPARE(test::withModals([&] { QTest::mouseClick(d.SpeedButton1, Qt::LeftButton); }, olha), 1);
        QVERIFY(somenteLeitura);
        // Cleared so that the double click cannot pass on the result of the button.
        somenteLeitura = false;
        const QRect linha = d.DBGrid2->visualRect(d.DBGrid2->model()->index(0, 0));
        QCOMPARE(test::withModals(
                     [&] {
                         // A user's double click starts with a plain click on the row, so both are
                         // sent.
                         QTest::mouseClick(d.DBGrid2->viewport(), Qt::LeftButton, {}, linha.center());
                         QTest::mouseDClick(d.DBGrid2->viewport(), Qt::LeftButton, {}, linha.center());
                     },
                     olha),
                 1);
        QVERIFY(somenteLeitura);
        // Looking at the invoices twice must leave both stored.
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.nota_fiscal_produtor"), QString("2"));
    }

    // The toolbar: "Fechar" and "Sair" with one divider between them, no stray ones.
    void toolbarHasOneDividerBetweenItsButtons()
    {
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        QList<QFrame*> divisores;
        // Dividers are vertical-line frames; hidden ones are left out because they do not disturb
        // what the user sees.
        for (QFrame* f : d.findChildren<QFrame*>())
            if (f->frameShape() == QFrame::VLine && f->isVisible())
                divisores << f;
        QCOMPARE(divisores.size(), 1);
        // Positions are taken in window coordinates, since the button, divider and exit button
        // need not share a parent.
        const int x = divisores[0]->mapTo(&d, QPoint(0, 0)).x();
        QVERIFY(d.B_FecharRecebimento->mapTo(&d, QPoint(0, 0)).x() < x);
        QVERIFY(x < d.B_Sair->mapTo(&d, QPoint(0, 0)).x());
    }

    // Walks one order through refused question, closing and reopening, and checks after each step
    // the window, the stored rows and what each outside system was told.
    void closingAndReopeningNotifyInOrder()
    {
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        // "No" changes nothing.
        const QString before = rows();
        messages->answers << MessageAnswer::No;
        QTest::mouseClick(d.B_FecharRecebimento, Qt::LeftButton);
        QCOMPARE(messages->lastText(), QString("Confirma o Fechamento do Recebimento Gado?"));
        QCOMPARE(rows(), before);

        auto* situacao = d.findChild<TDBText*>("DBText_Situacao");
        QCOMPARE(situacao->text(), QString("AP"));
        fechaOuReabre(d);
        // Two messages in all: the question answered No and the one answered Yes. A successful
        // close adds no message of its own.
        QCOMPARE(messages->shown.size(), 2); // the question, nothing else
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        QCOMPARE(d.B_FecharRecebimento->toolTip(), QString("Reabrir Recebimento Gado"));
        // The invoices stay in sight; everything else that changes the order is off.
        QCOMPARE(enabledOf(seisBotoes(d)), QStringList{"SpeedButton1"});
        // The header shows the order's new situation without opening the window again.
        QCOMPARE(situacao->text(), QString("RE"));
        QCOMPARE(
            tdb->scalar("select count(*) from tulka_pec.recebimento_gado where id_ordem_compra_gado = 103 "
                        "and data_fechamento is not null"),
            QString("2"));
        QCOMPARE(
            tdb->scalar("select situacao from tulka_pec.ordem_compra_gado where id_ordem_compra_gado = 103"),
            QString("RE"));
        // Both receipts are closed, but the procedure is told of receipt 11 alone, the principal
        // of the two. It gets the receipt's number, where the API and the webhook get the order's.
        QCOMPARE(tdb->scalar("select string_agg(chave || operacao, ',') from public.protheus_chamada"),
                 QString("11I"));
        // The API is told before the webhook. The fault test depends on this order, because a
        // webhook failure has to undo an API call already made.
        QCOMPARE(recorded.calls, (QStringList{"api 103 tInsere", "webhook 103 I N"}));
        // The step text shown while working must be gone once the work is done.
        QCOMPARE(d.StatusLine->text(), QString());

        fechaOuReabre(d);
        QCOMPARE(messages->lastText(), QString("Confirma a Reabertura do Recebimento Gado?"));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
        QCOMPARE(enabledOf(seisBotoes(d)).size(), 6);
        QCOMPARE(situacao->text(), QString("AP"));
        QCOMPARE(
            tdb->scalar("select count(*) from tulka_pec.recebimento_gado where data_fechamento is not null"),
            QString("0"));
        QCOMPARE(
            tdb->scalar("select situacao from tulka_pec.ordem_compra_gado where id_ordem_compra_gado = 103"),
            QString("AP"));
        QCOMPARE(tdb->scalar("select string_agg(chave || operacao, ',') from public.protheus_chamada"),
                 QString("11I,11D"));
        QCOMPARE(recorded.calls,
                 (QStringList{"api 103 tInsere", "webhook 103 I N", "api 103 tDelete", "webhook 103 D N"}));
    }

    // A plant without registered integrations must still be able to close its receipts.
    void nothingRegisteredClosesWithoutNotifying()
    {
        // Resources carry the id of their API, so they are deleted first.
        tdb->exec("delete from tulka_mat.integracao_recurso; delete from tulka_mat.integracao_api");
        // Goes without an API factory altogether: with nothing registered, the window may not need
        // one. The webhook factory stays, so the empty call list shows that it was not used
        // either.
        setReceivingApiFactory(nullptr);
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        fechaOuReabre(d);
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY(recorded.calls.isEmpty());
        QCOMPARE(tdb->scalar("select count(*) from public.protheus_chamada"), QString("0"));
    }

    void closedScheduleRefusesReceiptChanges()
    {
        // A closing date on the slaughter lot is what counts as a closed schedule; the receipts
        // themselves are still open.
        tdb->exec(
            "update tulka_pec.lote_abate set data_fechamento = localtimestamp(0) where id_lote_abate = 31");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        d.PageControl1->setCurrentWidget(d.TabRecebimento);
        const QString before = rows();
        // Three buttons here and the Insert key below make the four refusals expected; the key is
        // tried because it reaches the same change without a button.
        for (QWidget* b : {d.SpeedButton5, d.SpeedButton6, d.SpeedButton7})
            QTest::mouseClick(b, Qt::LeftButton);
        d.DBGrid3->setFocus();
        QTest::keyClick(d.DBGrid3, Qt::Key_Insert);
        QCOMPARE(messages->texts(),
                 QStringList(4, "Atenção! Operação Não Permitida, Escala de Abate está Fechada!"));
        QCOMPARE(d.StatusLine->text(), QString());
        QCOMPARE(rows(), before);
    }

    void receiptButtonsReachTheirWindows()
    {
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        d.PageControl1->setCurrentWidget(d.TabRecebimento);
        const QString before = rows();
        QStringList titles;
        // Notes the title, then closes the window as a user who gives up. The answer is set just
        // before close(), which asks its question on the spot, and replaces whatever was queued.
        const auto closeUnsaved = [&](QWidget* w) {
            titles << w->windowTitle();
            messages->answers = {MessageAnswer::No}; // the close question: nothing is saved
            w->close();
        };
        test::withModals([&] { QTest::mouseClick(d.SpeedButton5, Qt::LeftButton); }, closeUnsaved);
        test::withModals([&] { QTest::mouseClick(d.SpeedButton6, Qt::LeftButton); }, closeUnsaved);
        // Include and change lead to the same window, so the title appears twice.
        QCOMPARE(titles, QStringList(2, "Controle Recebimento Gado"));
        QCOMPARE(rows(), before);
        QCOMPARE(d.StatusLine->text(), QString());
    }

    void referencedInvoiceIsNotDeleted()
    {
        // Ties invoice 61 to a purchase entry; the refusal must name that entry, with its number
        // 4455, series, company and date 05/03/2026.
        tdb->exec("insert into tulka_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, "
                  "nota_entrada, serie, "
                  "data_entrada) values (1, 1, 4455, '1', '2026-03-05');"
                  "insert into tulka_mat.nota_entrada_documentos values (1, 61)");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        d.PageControl1->setCurrentWidget(d.TabNotaFiscal);
        // Deletion works on the current record, so each half of the test first moves to its
        // invoice.
        QVERIFY(d.Q_NotaFiscal->locate("id_nota_fiscal_produtor", 61.0));
        QTest::mouseClick(d.SpeedButton13, Qt::LeftButton);
        QCOMPARE(
            messages->texts(),
            QStringList{
                "Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de "
                "suprimentos. Nota Entrada: 4455 | Série: 1 | Empresa: 1 | Data Entrada: 05/03/2026. "
                "Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. "});
        QCOMPARE(d.StatusLine->text(), QString());
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.nota_fiscal_produtor"), QString("2"));
        // An invoice nobody references goes on to the editor.
        QVERIFY(d.Q_NotaFiscal->locate("id_nota_fiscal_produtor", 62.0));
        // No answer is queued, so the scripted messages fall back on Yes and the deletion goes
        // through.
        QTest::mouseClick(d.SpeedButton13, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 2); // the editor's confirmation, answered Yes
        QCOMPARE(tdb->scalar("select count(*) from tulka_pec.nota_fiscal_produtor"), QString("1"));
        // The row must leave the grid too, not just the table.
        QCOMPARE(d.Q_NotaFiscal->recordCount(), 1);
    }

    void receiptFromIntegrationApiIsNotReopened()
    {
        // The integration id on receipt 11 marks it as coming from the API. One such receipt is
        // enough to hold back the whole order, though receipt 12 has none. Closing through the
        // procedure skips the window, so no outside call is recorded.
        tdb->exec("update tulka_pec.recebimento_gado set id_recebimento_gado_integra = 5 where "
                  "id_recebimento_gado = 11;"
                  "call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        const QString before = rows();
        fechaOuReabre(d);
        QCOMPARE(messages->lastText(),
                 QString("Atenção! Não é possível reabrir o Recebimento pois o mesmo foi "
                         "originado da API de Integração."));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        QCOMPARE(rows(), before);
        QVERIFY(recorded.calls.isEmpty());
    }

    // Each fault is tried in both directions. The last column lists the outside calls that may
    // remain once the change has been undone.
    void faultAtAnyStepLeavesEverythingAsBefore_data()
    {
        QTest::addColumn<bool>("fechar");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("calls");
        const QString ordem = "Ordem bloqueada pela contabilidade";
        const QString webhook = "Erro ao comunicar com o WebHooks \rRecebimento rejeitado";
        for (bool fechar : {true, false}) {
            const QString op = fechar ? "closing: " : "reopening: ";
            // ida is the API call for the change itself and volta its opposite. When the webhook
            // fails the API has already accepted, so it must be told the reverse: closing leaves
            // "tInsere" followed by "tDelete".
            const QString ida = fechar ? "api 103 tInsere" : "api 103 tDelete";
            const QString volta = fechar ? "api 103 tDelete" : "api 103 tInsere";
            // The expected list is empty, which also fixes the order: the stored procedure runs
            // before the API is told.
            QTest::newRow(qPrintable(op + "procedure"))
                << fechar << "procedure" << QString("Protheus recusou o recebimento 11") << QStringList();
            QTest::newRow(qPrintable(op + "order update"))
                << fechar << "orderUpdate" << ordem << QStringList();
            // The API refused, so it recorded nothing and there is nothing to take back.
            QTest::newRow(qPrintable(op + "api")) << fechar << "api"
                                                  << "API de Integração fora do ar" << QStringList();
            QTest::newRow(qPrintable(op + "api not built"))
                << fechar << "apiFactory"
                << "API de Integração sem configuração" << QStringList();
            QTest::newRow(qPrintable(op + "webhook answer"))
                << fechar << "webhook" << webhook << QStringList{ida, volta};
            QTest::newRow(qPrintable(op + "webhook error"))
                << fechar << "webhookThrows"
                << "Erro ao comunicar com o WebHooks \rtempo esgotado" << QStringList{ida, volta};
            // A refusal by a check deferred to the commit must also surface before anyone outside
            // is told, hence no calls at all.
            QTest::newRow(qPrintable(op + "commit")) << fechar << "commit"
                                                     << "conferência final recusou" << QStringList();
        }
    }
    void faultAtAnyStepLeavesEverythingAsBefore()
    {
        QFETCH(bool, fechar);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QStringList, calls);
        // Reopening needs a closed order. It is closed before the fault is in place, or the setup
        // itself would fail.
        if (!fechar)
            tdb->exec("call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        const QString caption = d.B_FecharRecebimento->text();
        QCOMPARE(caption, fechar ? QString("&Fechar") : QString("&Reabrir"));
        const QString before = rows();

        // The setting belongs to a session, so it is made on db, the one that will call the
        // procedure. The triggers created through tdb act on every session.
        if (fault == "procedure")
            db->exec("set tulka.falha_protheus = 'sim'");
        else if (fault == "orderUpdate")
            tdb->exec("create function public.bloqueia_ordem() returns trigger language plpgsql as $$ begin "
                      "raise exception 'Ordem bloqueada pela contabilidade'; end $$;"
                      "create trigger bloqueia before update on tulka_pec.ordem_compra_gado "
                      "for each row execute function public.bloqueia_ordem()");
        else if (fault == "commit")
            tdb->exec("create function public.confere() returns trigger language plpgsql as $$ begin "
                      "raise exception 'conferência final recusou'; end $$;"
                      "create constraint trigger confere after update on tulka_pec.recebimento_gado "
                      "deferrable initially deferred for each row execute function public.confere()");
        else
            recorded.failAt = fault;

        fechaOuReabre(d);
        // Searches all the messages joined, since the question comes first and the fault may be
        // wrapped in a longer text.
        QVERIFY2(messages->texts().join('|').contains(message), qPrintable(messages->texts().join('|')));
        QCOMPARE(rows(), before);
        QCOMPARE(d.B_FecharRecebimento->text(), caption);
        // Closed receipts keep only their invoices' "Altera", to look at them.
        QCOMPARE(enabledOf(seisBotoes(d)).size(), fechar ? 6 : 1);
        // The procedure writes in the same transaction, so its row must vanish with the rollback.
        QCOMPARE(tdb->scalar("select count(*) from public.protheus_chamada"), QString("0"));
        // No notification stands for a change that was rolled back.
        QCOMPARE(recorded.calls, calls);
        // Idle rules out both an open transaction and a failed one that still waits for its
        // rollback.
        QCOMPARE(PQtransactionStatus(tdb->handle()), PQTRANS_IDLE);
    }

    // A grid's reload after a button's window can fail as any statement can: the failure is
    // reported in the window, which stays, and the host goes on.
    void aFailedReloadAfterADetailButtonIsReported_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("cancel");
        // Six buttons times two kinds of failure give twelve rows; the object name is used to find
        // the button in the window.
        for (const char* b :
             {"SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton11", "SpeedButton1", "SpeedButton13"})
            for (bool cancel : {false, true})
                QTest::newRow(qPrintable(QString("%1 %2").arg(b, cancel ? "cancelled" : "connection lost")))
                    << QString(b) << cancel;
    }
    void aFailedReloadAfterADetailButtonIsReported()
    {
        QFETCH(QString, button);
        QFETCH(bool, cancel);
        // A new invoice's window opens only with the company's operation natures set.
        tdb->exec("insert into tulka_mat.natureza_operacao (codigo_natureza_operacao, nome) values"
                  " (1101, 'Compra de gado no estado'), (2101, 'Compra de gado fora do estado')"
                  " on conflict do nothing;"
                  "update tulka_pec.parametros set natureza_dentro_estado = 1101, natureza_fora_estado = 2101"
                  " where codigo_empresa = 1");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        // The button decides the page to show and, further down, which table gets locked.
        const bool notas = button == "SpeedButton11" || button == "SpeedButton1" || button == "SpeedButton13";
        d.PageControl1->setCurrentWidget(notas ? d.TabNotaFiscal : d.TabRecebimento);
        auto* b = d.findChild<QWidget*>(button);
        QVERIFY(b && b->isEnabled());

        // What goes wrong while the user is in the button's window: the server is lost, or
        // another workstation holds what the grid reads and the user gives up waiting.
        pg_conn* other = nullptr;
        const auto drop = qScopeGuard([&other] {
            if (other)
                PQfinish(other);
        });
        // Several windows or messages may reach the injection during one click; only the first may
        // cause the failure.
        bool injected = false;
        const auto inject = [&] {
            if (injected)
                return;
            injected = true;
            if (!cancel) {
                // New connections are refused before the current one is killed; the other way
                // round the window could reconnect in between and the reload would succeed.
                tdb->refuseNewConnections();
                tdb->killConnection(db->attachedHandle()); // the window's own session
                return;
            }
            other = tdb->connect();
            // An exclusive lock of this kind holds back even plain reads. The receipts grid is
            // blocked through the items it adds up, the invoices grid through its own table.
            PQclear(PQexec(other, notas ? "BEGIN; LOCK TABLE tulka_pec.nota_fiscal_produtor IN ACCESS EXCLUSIVE MODE"
                                        : "BEGIN; LOCK TABLE tulka_pec.item_recebimento_gado IN ACCESS EXCLUSIVE MODE"));
            installWaitIndicator();
            // A short delay, so the wait indicator comes up soon after the reload starts to wait.
            db->setWaitIndicatorDelay(100);
        };
        // Deleting asks first (answered No: nothing is deleted); the other buttons open a window,
        // closed unsaved; the wait indicator's "Cancelar" is pressed.
        messages->onShow = [&](const ScriptedMessages::Shown& m) {
            if (m.kind != MessageKind::Confirmation)
                return;
            messages->answers = {MessageAnswer::No};
            if (m.text == "Deseja excluir registro?")
                inject();
        };
        CloseWhenShown modals([&](QWidget* w) {
            // The wait indicator is a window as well. It is cancelled once the lock is in place
            // and left alone before that, so an ordinary slow read is not broken off.
            if (auto* aguarde = qobject_cast<TF_Aguarde*>(w)) {
                if (injected)
                    QTest::mouseClick(aguarde->B_Cancelar, Qt::LeftButton);
                return;
            }
            // Once the window is gone, before the grid is read again.
            if (auto* dialog = qobject_cast<QDialog*>(w))
                connect(dialog, &QDialog::finished, this, inject);
            w->close();
        });
        QTest::mouseClick(b, Qt::LeftButton);

        // Without this, a button that did nothing at all could pass for one that coped with the
        // failure.
        QVERIFY2(injected, qPrintable(messages->texts().join('|')));
        QVERIFY(d.isVisible());
        const QString told = messages->texts().join('|');
        // A lost server may be noticed by the statement or by the attempt to connect again, so
        // either text will do.
        QVERIFY2(cancel ? told.contains("Operação cancelada pelo usuário.")
                        : told.contains("A conexão com o banco de dados foi perdida") ||
                              told.contains("Não foi possível conectar ao banco de dados"),
                 qPrintable(told));
        QCOMPARE(messages->shown.last().kind, MessageKind::Error);
    }

    void closingAnOrderWithoutInvoicesSaysSoBeforeTellingAnyone()
    {
        TF_RecebimentoGadoDetalhe d;
        // Order 104 has no invoice, and the webhook is registered in the plant, so closing must be
        // refused up front. The empty call list shows that the API was not told either.
        abre(d, 104);
        const QString before = rows(104);
        fechaOuReabre(d);
        QCOMPARE(messages->lastText(),
                 QString("A ordem de compra 104 não tem nota fiscal de produtor, e o WebHooks precisa de ao menos "
                         "uma para ser avisado do fechamento. Inclua a nota fiscal na aba \"Notas Fiscais\" e "
                         "feche novamente."));
        QVERIFY(recorded.calls.isEmpty());
        QCOMPARE(rows(104), before);
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
    }

    void aLostConnectionIsToldBeforeItsRestoring()
    {
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        const QString before = rows();
        // Cuts the window's session in the middle of the API call, when the change is under way
        // but not committed; the server then discards it by itself.
        recorded.during = [this] { tdb->killConnection(db->attachedHandle()); };
        fechaOuReabre(d);
        const QStringList told = messages->texts();
        // A list search by expression must match the whole entry, so ".*" stands at both ends, and
        // the dot has to cross line breaks in a longer message.
        const qsizetype lost = told.indexOf(
            QRegularExpression(".*A conexão com o banco de dados foi perdida.*", QRegularExpression::DotMatchesEverythingOption));
        const qsizetype restored = told.indexOf("A conexão com o banco de dados foi restabelecida.");
        // Position 0 is the confirmation question; the loss comes after it, and the recovery after
        // the loss.
        QVERIFY2(lost > 0 && restored > lost, qPrintable(told.join('|')));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
        QCOMPARE(rows(), before);
    }

    void secondWorkstationWaitsBoundedAndNeverClosesTwice()
    {
        // The longest wait for a lock, set on the window's own session. Without it the click below
        // would wait as long as the other session stays open.
        db->exec("set tulka.espera_bloqueio = '300ms'");
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        const QString before = rows();
        // The other workstation is closing the same order and has not committed yet.
        pg_conn* other = tdb->connect();
        const auto drop = qScopeGuard([other] { PQfinish(other); });
        // Runs a statement in the other session and tells whether it worked, with or without rows
        // in the answer.
        auto run = [other](const char* sql) {
            PGresult* r = PQexec(other, sql);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
            return ok;
        };
        QVERIFY(run("begin"));
        // Not committed, so this session keeps its locks on the rows while the window tries to
        // close the same order.
        QVERIFY(run("call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')"));
        QElapsedTimer waited;
        waited.start();
        fechaOuReabre(d);
        // Far above the 300 ms bound, to allow for a slow machine, yet short enough to catch a
        // wait without end.
        QVERIFY(waited.elapsed() < 5000);
        QCOMPARE(
            messages->lastText(),
            QString(
                "O registro está bloqueado por outro usuário. Aguarde alguns instantes e tente novamente."));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Fechar"));
        // The other session's changes are not visible from outside until it commits, so the rows
        // still read as before.
        QCOMPARE(rows(), before);
        QVERIFY(recorded.calls.isEmpty());

        // Once the other one committed, this one does not close again nor notify again.
        QVERIFY(run("commit"));
        const QString closed = rows();
        // The window still offers to close. It has to look at the stored state again rather than
        // trust its caption, and afterwards bring the caption up to date.
        fechaOuReabre(d);
        QCOMPARE(messages->lastText(),
                 QString("O recebimento desta ordem de compra já foi fechado em outra estação."));
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        QCOMPARE(rows(), closed);
        QVERIFY(recorded.calls.isEmpty());
        // The other station closed through the package procedure directly, which does not call
        // Protheus; zero rows therefore means this window did not either.
        QCOMPARE(tdb->scalar("select count(*) from public.protheus_chamada"), QString("0"));

        // Saving a receipt the other workstation holds gives up after the same bound.
        QVERIFY(run("begin"));
        // Holds one receipt row without changing it, enough to block an update from another
        // session.
        QVERIFY(run("select 1 from tulka_pec.recebimento_gado where id_recebimento_gado = 11 for update"));
        QVERIFY(d.Q_Recebimento->locate("Número Recebimento", 11.0));
        d.Q_Recebimento->edit();
        d.Q_Recebimento->fieldByName("Motorista")->setValue("Zé");
        QString state;
        waited.restart();
        // If the save throws, the block is left before commit, so nothing of it is stored.
        try {
            Transaction t(*db);
            d.Q_Recebimento->post();
            d.Q_Recebimento->applyUpdates();
            t.commit();
        } catch (const DbError& e) {
            state = e.sqlState();
        }
        // PostgreSQL's code for a lock that could not be obtained.
        QCOMPARE(state, QString("55P03"));
        QVERIFY(waited.elapsed() < 5000);
        // Discards the edit still pending in the window's own copy, which the failed save does not
        // do for the test.
        d.Q_Recebimento->cancelUpdates();
        QVERIFY(run("rollback"));
        QCOMPARE(rows(), closed);
    }

    void busyWindowPaintsItsStepAndTakesNoInput()
    {
        TF_RecebimentoGadoDetalhe d;
        abre(d, 103);
        // Counts the paint events of the status line and lets each one through, since the filter
        // returns false.
        struct PaintCounter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        d.StatusLine->installEventFilter(&counter);
        QString step, during;
        int paintsBefore = 0;
        // Runs inside the API call and tries every way in: exit button, Escape, include button and
        // Insert key. The status text before and after shows whether one of them got through.
        recorded.during = [&] {
            step = d.StatusLine->text();
            QTest::mouseClick(d.B_Sair, Qt::LeftButton);
            QTest::keyClick(&d, Qt::Key_Escape);
            QTest::mouseClick(d.SpeedButton5, Qt::LeftButton);
            d.DBGrid3->setFocus();
            QTest::keyClick(d.DBGrid3, Qt::Key_Insert);
            during = d.StatusLine->text();
        };
        // Read after the window has opened, so that its first paints do not count.
        paintsBefore = counter.paints;
        fechaOuReabre(d);
        QCOMPARE(step, QString("Comunicando com a API de Integração..."));
        QCOMPARE(during, step); // neither the click nor the key reached the receipt buttons
        // Setting the text is not enough; the line must be painted while the call is running for
        // the user to see it.
        QVERIFY(counter.paints > paintsBefore);
        // Checked after the call has ended, so it also rules out that the exit click was kept and
        // acted on later.
        QVERIFY(d.isVisible());
        QCOMPARE(d.StatusLine->text(), QString());
        QCOMPARE(d.B_FecharRecebimento->text(), QString("&Reabrir"));
        QCOMPARE(messages->shown.size(), 1);
    }

    void boardOpensDetailOnCurrentOrderAndKeepsIt()
    {
        TF_RecebimentoGado b;
        b.show();
        // Not the board's first guess to be relied on: the order is chosen explicitly, so the
        // number seen in the detail proves that the current record was handed over.
        QVERIFY(b.MainTable->locate("Número Ordem Compra", 104.0));
        QString shown;
        struct CloseWhenShown : QObject
        {
            std::function<void()> onShow;
            bool eventFilter(QObject*, QEvent* e) override
            {
                // Queued, not called on the spot: the close runs from the event loop after the
                // show is complete, when the detail is ready to be read and closed.
                if (e->type() == QEvent::Show)
                    QMetaObject::invokeMethod(this, onShow, Qt::QueuedConnection);
                return false;
            }
        } closer;
        closer.onShow = [&] {
            shown = b.detalhe()->findChild<QLabel*>("DBText_Numero")->text();
            b.detalhe()->close();
        };
        // Installed before the click, because the click does not return until the detail has been
        // closed.
        b.detalhe()->installEventFilter(&closer);
        QTest::mouseClick(b.B_Altera, Qt::LeftButton);
        QCOMPARE(shown, QString("104"));
        QVERIFY(!b.detalhe()->isVisible());
        // Back from the detail, the board must still stand on the order it was opened from.
        QCOMPARE(b.MainTable->fieldByName("Número Ordem Compra")->asFloat(), 104.0);
        QVERIFY(messages->shown.isEmpty());
    }
};

TULKA_DATABASE_TEST_MAIN(TestDetalhe)
#include "tst_detalhe.moc"
