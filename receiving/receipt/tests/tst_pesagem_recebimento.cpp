// The receipt editor's "Pesagem" tab worked as the scale operator does: the scale simulator
// of each frame routine on a pseudo-terminal and on TCP, the wait for a stable weight, a
// scale that never settles or goes away, the weight file of another weighing program,
// weighings made elsewhere and the receipt's ticket in the installation's layout.
#include "AbaPesagemRecebimento.h"
#include "Database.h"
#include "EscP.h"
#include "Field.h"
#include "ModalWindows.h"
#include "PesagemTestSupport.h"
#include "Query.h"
#include "ReceiptPlant.h"
#include "ReceiptTicket.h"
#include "ReceivingFixture.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "SerialDeviceMap.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalheRecebimento.h"
#include "TestDatabase.h"
#include "TicketSetupDialog.h"
#include "Typing.h"
#include "VisorPeso.h"
#include "editor/TF_DetailGrid5.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tulka;
using namespace tulka::teste;
using tulka::test::digita;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;
using tulka::test::withModals;

namespace {
// Receipt 11 of order 103, weighed in the receipt on the road scale.
const char* const plant = R"SQL(
update tulka_pec.parametros set pesagem_recebimento = 0;
update tulka_pec.ordem_compra_gado set pesar_balanca = 1, data_abate = '2026-03-10 08:00';
insert into tulka_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
        id_propriedade_rural, conferente, placa_caminhao, uf_placa, km_recebimento, data_emissao, data_chegada,
        codigo_motorista, motorista, minuta, pecuarista_principal, observacao) values
  (11, 103, 1, 1, 'conferente', 'ABC1D23', 'MS', 92, '2026-03-10 08:00', '2026-03-10 10:00', 22, 'Motorista Seis',
   'M-1', 0, 'Carga conferida');
)SQL";

// Receipt 11 with its weighing 51 and, with pens, two pen weighings of its item.
const char* const pesado = R"SQL(
insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, data_peso_bruto, tara,
        data_tara, peso_liquido, placa_caminhao, balanceiro, data) values
  (51, 103, 30000, '2026-03-10 08:10', 12345.6, '2026-03-10 09:40', 17654.4, 'ABC1D23', 'balanceiro',
   '2026-03-10 07:00');
update tulka_pec.recebimento_gado set id_pesagem_gado = 51;
)SQL";
// Needs receipt 11 in place, because item 1 hangs on it. The pens hold 18 and 2 head, which add up
// to the item's 20. They are inserted as pen 12 and then pen 1003, so a ticket that lists the
// newest first starts with 1003.
const char* const currais = R"SQL(
insert into tulka_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
        quantidade) values (1, 11, 1, 20);
insert into tulka_pec.lote_abate_pesagem (id_lote_abate_pesagem, id_item_recebimento_gado, numero_curral,
        quantidade, peso, tipo_pesagem) values (1, 1, 12, 18, 8450.5, 'V'), (2, 1, 1003, 2, 960.5, 'V');
)SQL";

// The simulator sending the frames of the model, and the parameters that read them.
struct Balanca : BalancaSimulada
{
    // One model name feeds both sides: the parameters that decode the frames and the simulator's
    // "--model" argument. Passing them separately could make a test read one model's frames with
    // another's settings.
    Balanca(const QString& modelo, bool porRede, const QStringList& argumentos)
        : BalancaSimulada(doModelo(modelo), porRede, QStringList{"--model", modelo} + argumentos)
    {
    }
    // Static because the constructor calls it while building the base class, when no Balanca
    // object exists yet.
    static TParametrizacaoPeriferico doModelo(const QString& modelo)
    {
        TParametrizacaoPeriferico p = parametrosDoModelo(modelo);
        // Replaces whatever mask the model's parameters bring, so every model is read with the
        // same whole-number mask.
        p.MascaraStringPeso = QStringLiteral("###,##0");
        return p;
    }
};

// Fills the data table with six rows, three models by two connections. The column names must match
// the QFETCH names in the test that uses the table.
void ligacoes()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<bool>("porRede");
    for (const char* modelo : {"toledo", "lider", "g"}) {
        QTest::addRow("%s, serial port", modelo) << QString(modelo) << false;
        QTest::addRow("%s, network converter", modelo) << QString(modelo) << true;
    }
}

} // namespace

// Each test starts with init() loading the plant, calls abre() once for the window under test, and
// ends in cleanup(). Tests change the database or the station's configuration before abre(), so
// that the editor opens on the changed state. The temporary directory is shared by the whole run,
// so a file left there by one data row is still there for the next.
class TestePesagemRecebimento : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    // The three are linked by raw pointers: the detail window is given the order query, and the
    // editor is built on the detail window. The query must therefore outlive the detail window,
    // and the detail window the editor. Declared in this order, they are also destroyed in the
    // right one.
    std::unique_ptr<Query> ordens;
    std::unique_ptr<TF_RecebimentoGadoDetalhe> detalhe;
    std::unique_ptr<TF_RecebimentoGadoDetalheRecebimento> editor;

    // The editor on receipt 11 with the workstation's scale, shown as its operations show it
    // but without their modal loop, so the test works the window while it is open.
    TF_RecebimentoGadoDetalheRecebimento& abre(const TParametrizacaoPeriferico& parametros)
    {
        ordens = std::make_unique<Query>();
        // A one-row stand for the order list, with the column titles as aliases. The distance is
        // the literal 92, the same figure as the receipt's km_recebimento in the plant.
        ordens->setSql(QStringList{
            "SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", 92 \"Distância Total\", C.data_compra "
            "\"Data\", C.situacao \"Descrição Situação\"",
            "  FROM tulka_pec.ordem_compra_gado C WHERE C.id_ordem_compra_gado = 103"});
        ordens->open();
        detalhe = std::make_unique<TF_RecebimentoGadoDetalhe>();
        detalhe->setOrdem(ordens.get(), 1);
        detalhe->show();
        editor = std::make_unique<TF_RecebimentoGadoDetalheRecebimento>(detalhe.get());
        // Set before show(), because the tests expect the scale's display, or the warning about a
        // missing set-up, to be there as soon as abre() returns.
        editor->abaPesagem->parametroPeriferico = parametros;
        // QVERIFY and QCOMPARE expand to a plain "return;", which does not compile in a function
        // that returns a reference, hence the lambda. A failure in here is recorded but leaves
        // just the lambda, so abre() goes on to its end.
        [&] {
            QVERIFY(detalhe->Q_Recebimento->locate("Número Recebimento", 11.0));
        }();
        // edit() works on the current row, so it has to come after the locate that moves to
        // receipt 11.
        detalhe->Q_Recebimento->edit();
        editor->show();
        [&] {
            QVERIFY(tulka::test::activate(editor.get()));
            QCOMPARE(editor->PageControl1->currentWidget(), editor->TS_Pesagem);
        }();
        // The reference stays good after the window closes, since the unique_ptr keeps the object
        // until cleanup(). That lets tests check the tab after "Grava" has hidden the editor.
        return *editor;
    }
    // Reads columns of the weighing linked to receipt 11 as one text joined by "|". The list is
    // pasted into the SQL, so it must use the aliases PG and R. concat_ws skips nulls: a null
    // column shortens the text instead of leaving an empty place, and a comparison with the full
    // text then fails. The inner join finds no row when the receipt has no weighing linked.
    QString gravado(const QString& colunas)
    {
        return tdb->scalar("select concat_ws('|', " + colunas +
                           ") from tulka_pec.pesagem_gado PG join tulka_pec.recebimento_gado R"
                           " on R.id_pesagem_gado = PG.id_pesagem_gado where R.id_recebimento_gado = 11");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked first, because the next line points TMPDIR at this directory. On Unix, Qt takes
        // its temporary path from TMPDIR, so files made through it land here and go away with
        // m_tmp.
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        qputenv("ClientName", "ESTACAO-PESAGEM");
        installScaleServices();
    }
    void init()
    {
        mapeiaComsInexistentes(m_tmp.path());
        // The receipt plant comes first: the SQL run after it updates order 103 and adds receipt
        // 11 to it, but does not create the order itself.
        abrePlanta(tulka::test::receiptPlant);
        tdb->exec(plant);
        conectaModulo();
    }
    // Qt Test runs this after a failed test too, so windows left open by an early return are also
    // taken down. The editor goes before the detail window and the detail window before its query,
    // all while the database is still open.
    void cleanup()
    {
        editor.reset();
        detalhe.reset();
        ordens.reset();
        fechaPlanta();
    }

    // A truck settling on the scale: the display turns from yellow to green; "Peso Bruto"
    // waits in its dialog for a stable reading and stores it with that reading's time; a
    // typed tare gives the net weight; the save writes them; closing lets the scale go.
    void pesoEstavelComHorarioDaLeitura_data() { ligacoes(); }
    void pesoEstavelComHorarioDaLeitura()
    {
        QFETCH(QString, modelo);
        QFETCH(bool, porRede);
        // The weight climbs from 0 to 32000 over 1500 ms with some noise, so the display has a
        // moving phase to show before the settled one.
        Balanca b(modelo, porRede,
                  {"--weight", "32000", "--start-weight", "0", "--motion-ms", "1500", "--noise", "20"});
        QVERIFY(b.simulador->iniciado());
        auto& e = abre(b.parametros);
        AbaPesagemRecebimento* aba = e.abaPesagem;
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(aba->pnlVisorPesagem->isVisible());
        // The port set-up applies to a serial connection; on the network converter the button
        // stays disabled.
        QCOMPARE(aba->b_Configuracao->isEnabled(), !porRede);
        if (!porRede) {
            // "Configurar" shows the port's set-up; cancelled, the scale is read on.
            QStringList vistos;
            withModals([&] { QTest::mouseClick(aba->b_Configuracao, Qt::LeftButton); },
                       [&](QWidget* w) { vistos << w->metaObject()->className(); });
            QCOMPARE(vistos, QStringList{"tulka::DialogoPortaSerial"});
            // The port must be held again once the set-up dialog is gone, otherwise the readings
            // awaited below would not arrive on the serial rows.
            QVERIFY(aba->balanca()->serial());
        }
        QTRY_COMPARE_WITH_TIMEOUT(aba->lblPesoBruto->estado(), VisorPeso::Estado::Instavel, 5000);
        QCOMPARE(aba->lblPesoBruto->corFundo(), QColor(Qt::yellow));

        // The digits are day, month, year and time: 10/03/2026 00:00:00. Midnight is typed on
        // purpose, so the time of day found in the database later has to come from the reading.
        digita(aba->AdrockDBDateTimeEdit1, "10032026000000");
        QStringList dialogos;
        QDateTime antes, depois;
        withModals(
            [&] {
                // Taken right around the click, with a second of slack on both sides, to bracket
                // the time of the reading. The wait dialog runs inside the click, so "depois" is
                // taken after the weight has been accepted.
                antes = QDateTime::currentDateTime().addSecs(-1);
                QTest::mouseClick(aba->b_PesoBruto, Qt::LeftButton);
                depois = QDateTime::currentDateTime().addSecs(1);
            },
            [&](QWidget* w) {
                dialogos << w->objectName();
                // The wait ends by itself once the truck has settled.
                QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
            });
        QCOMPARE(dialogos, QStringList{"dlgAguardaPesoEstavel"});
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(aba->lblPesoBruto->estado(), VisorPeso::Estado::Estavel);
        QCOMPARE(aba->lblPesoBruto->corFundo(), QColor(Qt::green));
        QCOMPARE(aba->DBNumEdit1->value(), 32000.0);
        QCOMPARE(aba->DBText2->text(), TestDatabase::clerkName());
        digita(aba->AdrockDBDateTimeEdit2, "10032026000000");
        digita(aba->DBNumEdit2, "12000");
        // Tab leaves the box and so commits the typed tare; the net weight is then 32000 - 12000 =
        // 20000, shown with a thousands point.
        QTest::keyClick(aba->DBNumEdit2, Qt::Key_Tab);
        QCOMPARE(aba->DBText1->text(), QString("20.000"));

        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QVERIFY(!e.isVisible());
        QCOMPARE(gravado("PG.peso_bruto::int, PG.tara::int, PG.peso_liquido::int, PG.balanceiro"),
                 QString("32000|12000|20000|") + TestDatabase::clerkName());
        const QDateTime lido = QDateTime::fromString(
            gravado("to_char(PG.data_peso_bruto, 'YYYY-MM-DD\"T\"HH24:MI:SS')"), Qt::ISODate);
        // The date is the typed one, while the hour comes from the reading, so the two are checked
        // apart.
        QCOMPARE(lido.date(), QDate(2026, 3, 10));
        const QTime hora = lido.time();
        // The stored time is read in whole seconds, so the lower limit is cut down to its second.
        // With a click at 10:15:07.640, "antes" is 10:15:06.640 and the limit 10:15:06; a reading
        // stored as 10:15:07 passes.
        QVERIFY2(hora >= antes.time().addMSecs(-antes.time().msec()) && hora <= depois.time(),
                 qPrintable(lido.toString(Qt::ISODate)));
        // Both kinds of connection are checked on every row, so neither a held port nor an open
        // socket can outlast the closed window.
        QVERIFY(!aba->balanca()->conectado());
        QVERIFY(!aba->balanca()->serial());
        QCOMPARE(aba->balanca()->clienteTcp().state(), QAbstractSocket::UnconnectedState);
    }

    // A scale that never settles: the wait can be cancelled, and it ends with a message when
    // no stable weight comes; nothing is stored either way. A lost scale shows in the display
    // and the status line, and the weights can still be typed.
    void semPesoEstavelNadaGrava_data()
    {
        QTest::addColumn<bool>("porRede");
        QTest::newRow("serial port") << false;
        QTest::newRow("network converter") << true;
    }
    void semPesoEstavelNadaGrava()
    {
        QFETCH(bool, porRede);
        // A motion of 1000000 ms is over 16 minutes, far longer than the test, so no stable frame
        // comes while it runs.
        Balanca b("toledo", porRede, {"--weight", "8000", "--noise", "50", "--motion-ms", "1000000"});
        QVERIFY(b.simulador->iniciado());
        auto& e = abre(b.parametros);
        AbaPesagemRecebimento* aba = e.abaPesagem;
        QTRY_COMPARE_WITH_TIMEOUT(aba->lblPesoBruto->estado(), VisorPeso::Estado::Instavel, 5000);
        // The weight button wants its date first; without it the click would stop at the
        // missing-date message and no wait would start.
        digita(aba->AdrockDBDateTimeEdit2, "10032026000000");

        const int dialogos = withModals([&] { QTest::mouseClick(aba->b_Tara, Qt::LeftButton); },
                                        [&](QWidget* w) {
                                            auto* cancelar = w->findChild<QPushButton*>("btnCancelar");
                                            QVERIFY(cancelar);
                                            QTest::mouseClick(cancelar, Qt::LeftButton);
                                        });
        QCOMPARE(dialogos, 1);
        QCOMPARE(messages->texts(), QStringList());
        // Shortens the wait to 700 ms so that it runs out within the test. The click below needs
        // no helper to close the dialog, since the deadline ends it.
        aba->prazoPesoMs = 700;
        QTest::mouseClick(aba->b_Tara, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->lastText().contains("Nenhum peso estável"), qPrintable(messages->lastText()));
        QCOMPARE(aba->DBNumEdit2->value(), 0.0);
        // The typed midnight is still there: a wait that gave no weight must not put its own time
        // in the date either.
        QCOMPARE(detalhe->Q_Pesagem->fieldByName("Data Tara")->asDateTime(),
                 QDateTime(QDate(2026, 3, 10), QTime(0, 0)));

        // The scale goes away while "Peso Bruto" waits for it.
        messages->shown.clear();
        digita(aba->AdrockDBDateTimeEdit1, "10032026000000");
        // Longer than the 10000 ms the handler waits below, so the dialog can pass that check only
        // by closing on the lost connection, not by reaching its deadline.
        aba->prazoPesoMs = 15000;
        const int esperas = withModals([&] { QTest::mouseClick(aba->b_PesoBruto, Qt::LeftButton); },
                                       [&](QWidget* w) {
                                           // The simulator is ended from inside the handler, which
                                           // runs while the wait dialog is open; ending it earlier
                                           // would test a scale already missing at the click.
                                           b.simulador->termina();
                                           QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);
                                       });
        QCOMPARE(esperas, 1);
        QCOMPARE(aba->lblPesoBruto->estado(), VisorPeso::Estado::SemComunicacao);
        QVERIFY2(e.StatusLine->text().startsWith("Sem comunicação"), qPrintable(e.StatusLine->text()));
        // Told once: the serial port's device box, or the network converter's closed connection.
        QVERIFY2(messages->shown.size() == 1, qPrintable(messages->texts().join(" | ")));
        // The two connections notice the loss differently, so each has its own wording to look
        // for.
        const char* motivo = porRede ? "encerrou a conexão" : "foi interrompida";
        QVERIFY2(messages->lastText().contains(motivo), qPrintable(messages->lastText()));
        QCOMPARE(aba->DBNumEdit1->value(), 0.0);
        // With the scale gone the weights are typed by hand: 31500 - 11500 = 20000, and the save
        // must accept them like read ones.
        digita(aba->DBNumEdit1, "31500");
        digita(aba->DBNumEdit2, "11500");
        QTest::keyClick(aba->DBNumEdit2, Qt::Key_Tab);
        QCOMPARE(aba->DBText1->text(), QString("20.000"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        QCOMPARE(gravado("PG.peso_bruto::int, PG.tara::int, PG.peso_liquido::int"),
                 QString("31500|11500|20000"));
    }

    // Items weighed pen by pen read the same serial scale in a window of their own: the tab
    // lets the port go while that window is open and takes it back when it closes.
    void portaCedidaAPesagemDoItem()
    {
        // Makes the item button open the weighing window; set before abre() so that the editor
        // opens with it.
        tdb->exec("update tulka_pcp.linha_producao set pesagem_item_recebimento = 1");
        Balanca b("toledo", false, {"--weight", "5000", "--start-weight", "5000", "--motion-ms", "0"});
        QVERIFY(b.simulador->iniciado());
        auto& e = abre(b.parametros);
        QVERIFY(e.abaPesagem->balanca()->serial());
        e.PageControl1->setCurrentWidget(e.TS_Itens);
        QStringList janelas;
        // Starts as true so that the check after the window closes fails if the handler never met
        // the window.
        bool portaDaAba = true;
        withModals([&] { QTest::mouseClick(e.SB_IncluiItem, Qt::LeftButton); },
                   [&](QWidget* w) {
                       janelas << w->objectName();
                       if (auto* d = qobject_cast<TF_DetailGrid5*>(w)) {
                           portaDaAba = e.abaPesagem->balanca()->serial();
                           // Drops the pending row of the new item, so the window has nothing to
                           // store when it goes.
                           if (d->MainTable)
                               d->MainTable->cancel();
                       }
                   });
        QVERIFY(janelas.contains("F_RecebimentoGadoDetalheRecebimentoPesagem"));
        QVERIFY(!portaDaAba);
        QVERIFY(e.abaPesagem->balanca()->serial());
    }

    // An unparameterised station: a warning on opening, no display, no "Configurar"; a
    // weight button with its date box empty names that date and reads nothing.
    void semDataNadaLe_data()
    {
        QTest::addColumn<bool>("tara");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("gross weight") << false << "Preencha a data do Peso Bruto!";
        QTest::newRow("tare") << true << "Preencha a data do Tara!";
    }
    void semDataNadaLe()
    {
        QFETCH(bool, tara);
        QFETCH(QString, mensagem);
        // Default parameters stand for a station where no scale has been set up.
        auto& e = abre(TParametrizacaoPeriferico{});
        AbaPesagemRecebimento* aba = e.abaPesagem;
        QCOMPARE(messages->texts(), QStringList{"Atenção! Balança não parametrizada, verifique as "
                                                "Parametrizações da Estação em Parâmetros da Produção!"});
        QVERIFY(!aba->pnlVisorPesagem->isVisible());
        QVERIFY(!aba->b_Configuracao->isEnabled());
        messages->shown.clear();
        QTest::mouseClick(tara ? aba->b_Tara : aba->b_PesoBruto, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{mensagem});
        // Polled, because focus may reach the date box a few events after the message.
        QTRY_VERIFY((tara ? aba->AdrockDBDateTimeEdit2 : aba->AdrockDBDateTimeEdit1)->hasFocus());
        // The date must stay null: the refused click may not fill it in by itself.
        QVERIFY(detalhe->Q_Pesagem->fieldByName(tara ? "Data Tara" : "Data Peso Bruto")->isNull());
        QCOMPARE(aba->DBNumEdit1->value() + aba->DBNumEdit2->value(), 0.0);
    }

    // A closed receipt shows its weighing read-only; its ticket can still be printed.
    void reciboFechadoSoLeitura()
    {
        tdb->exec(pesado);
        // Closes the order's receipts before the editor opens, after the weighing has been linked,
        // so the window finds a closed receipt that has weights to show.
        tdb->exec("call pkg_recebimento_gado.fechar_reabrir_recebimento_oc(103, 'F')");
        auto& e = abre(TParametrizacaoPeriferico{});
        AbaPesagemRecebimento* aba = e.abaPesagem;
        for (QWidget* b : {aba->b_PesoBruto, aba->b_Tara, aba->b_Pesagem})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(aba->DBNumEdit1->isReadOnly());
        QVERIFY(aba->AdrockDBDateTimeEdit2->isReadOnly());
        QVERIFY(aba->DBM_Observacao->isReadOnly());
        QVERIFY(aba->b_ImprimeTicket->isEnabled());
        QCOMPARE(aba->DBNumEdit1->value(), 30000.0);
        // The stored net is 30000 - 12345.6 = 17654.4; this label shows it without decimals.
        QCOMPARE(aba->DBText1->text(), QString("17.654"));
    }

    // The weight file of another weighing program: characters 4 to 9 of its first line, the
    // file removed after a good read; a missing file or a bad number is a clear message.
    void arquivoDePeso_data()
    {
        // Empty "dados" means that no file is made, and an empty "mensagem" means a good read. In
        // "abc012345 kg" characters 4 to 9 are "012345", giving 12345; in "abc01X345" they are
        // "01X345", which is no number.
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("characters 4 to 9") << QByteArray("abc012345 kg\r\n") << 12345.0 << QString();
        QTest::newRow("missing") << QByteArray() << 0.0
                                 << "Problemas com a balança! Verifique ou tente novamente!";
        QTest::newRow("not a number") << QByteArray("abc01X345") << 0.0 << "não traz um peso";
    }
    void arquivoDePeso()
    {
        QFETCH(QByteArray, dados);
        QFETCH(double, peso);
        QFETCH(QString, mensagem);
        const QString caminho = m_tmp.filePath("balancao.txt");
        // The directory outlives the data row, and a file with a bad number is not removed by the
        // read, so any leftover is cleared first.
        QFile::remove(caminho);
        if (!dados.isEmpty()) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dados);
            f.close();
            // Written a while ago: the other program has finished with it.
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The file is closed and opened again before its time is set, because writing out the
            // data would stamp it with the current time. setFileTime needs the file open.
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        tdb->exec(QString("update tulka.config_tulka set arquivo_balancao = '%1'").arg(caminho));
        // A full set of scale parameters is given on purpose: with a weight file configured, the
        // tab must leave the scale unconnected all the same.
        auto& e = abre(parametrosDoModelo("toledo"));
        AbaPesagemRecebimento* aba = e.abaPesagem;
        QVERIFY(!aba->b_Configuracao->isEnabled());
        QVERIFY(!aba->balanca()->conectado());
        digita(aba->AdrockDBDateTimeEdit1, "10032026000000");
        // Chosen to give a round net on the good row: 12345 - 345 = 12000.
        digita(aba->DBNumEdit2, "345");
        QTest::mouseClick(aba->b_PesoBruto, Qt::LeftButton);
        QCOMPARE(aba->DBNumEdit1->value(), peso);
        if (mensagem.isEmpty()) {
            QCOMPARE(messages->texts(), QStringList());
            QVERIFY(!QFile::exists(caminho));
            QCOMPARE(aba->DBText1->text(), QString("12.000"));
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QVERIFY2(messages->lastText().contains(mensagem), qPrintable(messages->lastText()));
            // A file that could not be understood stays where it is; on the "missing" row there
            // was none to begin with.
            QCOMPARE(QFile::exists(caminho), !dados.isEmpty());
        }
    }

    // " Pesagem" lists the receiving's weighings created up to 3 days before the slaughter
    // date, cancelled ones left out; the chosen one fills the weights and the receipt's plate.
    void pesquisaDePesagens()
    {
        // The slaughter date is 10 March, so the list reaches back to 7 March. Weighing 4, from 6
        // March 23:59, is too old; 5 is inside; 6 is cancelled; 7 belongs to a category not shown
        // in receiving; 8 is inside. Numbers 5 and 8 also show that 0 and null both count as not
        // cancelled.
        tdb->exec(R"SQL(
insert into tulka_pec.categoria_pesagem (id_categoria_pesagem, descricao, visualiza_recebimento)
     values (1, 'Gado', 1), (2, 'Sucata', 0);
insert into tulka_pec.pesagem (id_pesagem, id_categoria_pesagem, placa, uf_placa, peso_bruto, data_peso_bruto, tara,
        data_tara, peso_liquido, data_criacao, cancelado) values
  (4, 1, 'OLD0A00', 'MS', 1, null, 1, null, 0, '2026-03-06 23:59', null),
  (5, 1, 'SAM5E05', 'MS', 31000, '2026-03-07 10:00', 11000, '2026-03-07 11:00', 20000, '2026-03-07 12:00', 0),
  (6, 1, 'CAN6E06', 'MS', 33000, '2026-03-07 10:00', 13000, '2026-03-07 11:00', 20000, '2026-03-08 12:00', 1),
  (7, 2, 'SUC7A07', 'MS', 5, null, 1, null, 4, '2026-03-09 08:00', null),
  (8, 1, 'NEW8B08', 'PR', 34000, '2026-03-09 10:00', 14000, '2026-03-09 11:00', 20000, '2026-03-09 12:00', null);
)SQL");
        TF_PesquisaGlobal5 pesquisa;
        // The global points at a local object, so it is put back to null before the test can
        // return. The checks in between sit in lambdas, where a failure does not skip that reset.
        F_PesquisaGlobal5 = &pesquisa;
        auto& e = abre(TParametrizacaoPeriferico{});
        AbaPesagemRecebimento* aba = e.abaPesagem;
        QStringList listadas;
        withModals([&] { QTest::mouseClick(aba->b_Pesagem, Qt::LeftButton); },
                   [&](QWidget* w) {
                       QCOMPARE(w, &pesquisa);
                       for (int r = 0; r < pesquisa.Query->recordCount(); ++r)
                           listadas << pesquisa.Query->valueAt(r, 0).toString();
                       // Accepts the list without moving in it, so the first row, weighing 8, is
                       // the one taken: 34000 - 14000 = 20000.
                       QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
                   });
        F_PesquisaGlobal5 = nullptr;
        QCOMPARE(listadas, (QStringList{"8", "5"}));
        QCOMPARE(aba->DBNumEdit1->value(), 34000.0);
        QCOMPARE(aba->DBNumEdit2->value(), 14000.0);
        QCOMPARE(aba->DBText1->text(), QString("20.000"));
        // The plate is stored as NEW8B08 and shown by the box with a space after the letters.
        QCOMPARE(e.DBE_Placa->text(), QString("NEW 8B08"));
        QCOMPARE(e.DBE_UFPlaca->text(), QString("PR"));
    }

    // The ticket button prints the stored weighing in the installation's layout on the
    // workstation's ticket printer; cancelled set-up or unsaved weights print nothing.
    void ticketNoLayoutDaInstalacao_data()
    {
        // "linhas" is the page length expected in the printed bytes. With its two pens LAYOUT_B
        // takes 23 + 2 + 6 = 31 lines, against 23 without them; the rows that print nothing carry
        // 0, which is not looked at.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("comCurrais");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("acao"); // ok, cancel, unsaved
        QTest::newRow("LAYOUT_A") << "LAYOUT_A" << true << 25 << "ok";
        QTest::newRow("LAYOUT_B with pens") << "LAYOUT_B" << true << 23 + 2 + 6 << "ok";
        QTest::newRow("LAYOUT_B without pens") << "LAYOUT_B" << false << 23 << "ok";
        QTest::newRow("standard") << "" << true << 25 << "ok";
        QTest::newRow("set-up cancelled") << "LAYOUT_B" << true << 0 << "cancel";
        QTest::newRow("weights not saved") << "LAYOUT_B" << true << 0 << "unsaved";
    }
    void ticketNoLayoutDaInstalacao()
    {
        QFETCH(QString, layout);
        QFETCH(bool, comCurrais);
        QFETCH(int, linhas);
        QFETCH(QString, acao);
        tdb->exec(pesado);
        if (comCurrais)
            tdb->exec(currais);
        tdb->exec(QString("update tulka.config_tulka set layout_ticket_balancao_receb = '%1'").arg(layout));
        const ImpressoraEmArquivo impressora(m_tmp);
        auto& e = abre(TParametrizacaoPeriferico{});
        AbaPesagemRecebimento* aba = e.abaPesagem;
        // Drops the warning about the missing scale given on opening, so the later checks see just
        // the ticket's own messages.
        messages->shown.clear();
        if (acao == "unsaved") {
            // Changes the tare from 12345.6 and leaves the box, so the window holds a weight that
            // differs from the stored one.
            digita(aba->DBNumEdit2, "12000");
            QTest::keyClick(aba->DBNumEdit2, Qt::Key_Tab);
        }
        const int dialogos =
            withModals([&] { QTest::mouseClick(aba->b_ImprimeTicket, Qt::LeftButton); },
                       [&](QWidget* w) {
                           auto* setup = qobject_cast<ticket::TicketSetupDialog*>(w);
                           QVERIFY(setup);
                           QTest::mouseClick(setup->buttons->button(acao == "ok" ? QDialogButtonBox::Ok
                                                                                 : QDialogButtonBox::Cancel),
                                             Qt::LeftButton);
                       });
        const QByteArray impresso = impressora.impresso();
        if (acao != "ok") {
            // Unsaved weights are refused before the set-up dialog opens, so no dialog is counted
            // there; a cancelled set-up counts one and gives no message.
            QCOMPARE(dialogos, acao == "cancel" ? 1 : 0);
            QCOMPARE(messages->texts(), acao == "cancel" ? QStringList()
                                                         : QStringList{"Grave o recebimento antes de "
                                                                       "imprimir o ticket da pesagem."});
            QVERIFY(impresso.isEmpty());
            return;
        }
        QCOMPARE(dialogos, 1);
        QCOMPARE(messages->texts(), QStringList());

        // The values repeat what the SQL stored: the code is the weighing's id, 51, the date is
        // its own 07:00 and not that of either weight, and the remark comes from the receipt. A
        // change in that SQL has to be made here too.
        ticket::ReceiptTicketValues esperado;
        esperado.codigo = "51";
        esperado.data = QDateTime(QDate(2026, 3, 10), QTime(7, 0));
        esperado.placa = "ABC1D23";
        esperado.pesoBruto = 30000;
        esperado.tara = 12345.6;
        esperado.pesoLiquido = 17654.4;
        esperado.observacao = "Carga conferida";
        esperado.dataPesoBruto = "10/03/2026";
        esperado.horarioPesoBruto = "08:10";
        esperado.dataTara = "10/03/2026";
        esperado.horarioTara = "09:40";
        if (comCurrais)
            esperado.currais = {{1003, 2, 960.5}, {12, 18, 8450.5}}; // newest first
        const auto tipo = ticket::receiptTicketLayout(layout);
        // Compares the whole output byte for byte with a ticket built from the expected values.
        // Both come from the same layout code, so the checks below look for the page length, the
        // pens' heading and the plate on their own.
        QCOMPARE(impresso, ticket::toEscP(ticket::receiptTicket(esperado, tipo).pages()));
        QVERIFY(impresso.contains(ticket::escp::pageLength(linhas)));
        QCOMPARE(impresso.contains("Local"), tipo == ticket::ReceiptTicketLayout::LayoutB && comCurrais);
        QVERIFY(impresso.contains("ABC1D23"));
    }
};

// Supplies the program's main(). The .moc include has to follow the class, because the Q_OBJECT
// class is defined in this source file and its generated code needs the full definition.
TULKA_DATABASE_TEST_MAIN(TestePesagemRecebimento)
#include "tst_pesagem_recebimento.moc"
