// The truck weighing of an order, worked from the order detail's "Pesagem" tab: the
// scale simulator on a pseudo-terminal and on TCP, the weight file of another weighing
// program, typed weights, weighings made elsewhere and the printed ticket.
#include "Database.h"
#include "EscP.h"
#include "Field.h"
#include "ModalWindows.h"
#include "OrderPlant.h"
#include "PesagemAoVivo.h"
#include "PesagemTestSupport.h"
#include "PortaIni.h"
#include "Query.h"
#include "ReceivingFixture.h"
#include "ReceivingNotifications.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "SerialDeviceMap.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalhePesagem.h"
#include "TestDatabase.h"
#include "TicketSetupDialog.h"
#include "Typing.h"
#include "VisorPeso.h"
#include "WeighingTicket.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "widgets/DataLink.h"
#include "widgets/TDBDateTimeEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tulka;
using namespace tulka::teste;
using tulka::test::ScriptedMessages;
using tulka::test::TestDatabase;
using tulka::test::withModals;

namespace {
const char* const plant = R"SQL(
insert into tulka_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, situacao,
        id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, valor_total, data_compra, usuario) values
  (103, 1, 10, current_date + 1, 'AP', 1, 2, 1, 3000, '2026-03-02', 'comprador');
insert into tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, data_peso_bruto, tara,
        data_tara, peso_liquido, placa_caminhao, quantidade_bovino, observacao, balanceiro, data) values
  (51, 103, 30000, '2026-03-05 08:10', 12345.6, '2026-03-05 09:40', 17654.4, 'ABC1D23', 20,
   repeat('Carga conferida na chegada. ', 8), 'balanceiro', '2026-03-05 07:00');
insert into tulka_pec.categoria_pesagem (id_categoria_pesagem, descricao, visualiza_recebimento)
     values (1, 'Gado', 1), (2, 'Sucata', 0);
insert into tulka_pec.pesagem (id_pesagem, id_categoria_pesagem, placa, peso_bruto, data_peso_bruto, tara,
        data_tara, peso_liquido, data_criacao) values
  (4, 1, 'OLD0A00', 1, null, 1, null, 0, '2026-03-06 23:59'),
  (5, 1, 'SAM5E05', 31000, '2026-03-07 10:00', 11000, '2026-03-07 11:00', 20000, '2026-03-07 12:00'),
  (6, 1, 'SAM6E06', 33000, '2026-03-07 10:00', 13000, '2026-03-07 11:00', 20000, '2026-03-07 12:00'),
  (7, 2, 'SUC7A07', 5, null, 1, null, 4, '2026-03-09 08:00'),
  (8, 1, 'NEW8B08', 34000, '2026-03-09 10:00', 14000, '2026-03-09 11:00', 20000, '2026-03-09 12:00');
)SQL";

// The simulator's toledo frames as a workstation stores them.
TParametrizacaoPeriferico parametrosToledo()
{
    TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
    p.balancaComunicacao = QStringLiteral("S");
    p.TamanhoQuadro = 15;
    p.MascaraStringPeso = QStringLiteral("#,##0");
    return p;
}

// The simulator's toledo frames by serial port or TCP.
struct Balanca : BalancaSimulada
{
    Balanca(bool porRede, const QStringList& argumentos)
        : BalancaSimulada(parametrosToledo(), porRede, argumentos)
    {
    }
};

using Janela = TF_RecebimentoGadoDetalhePesagem;
using tulka::test::digita;

// Writes a weight file that the other program finished writing a while ago.
void arquivoPeso(const QString& caminho, const QByteArray& dados, bool antigo = true)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    if (antigo) {
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
}
} // namespace

class TestePesagemCaminhao : public QObject, tulka::test::ReceivingFixture
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    std::unique_ptr<Query> ordens;
    std::unique_ptr<TF_RecebimentoGado> board;

    // The board on the order's slaughter date with the workstation's scale, and its detail
    // showing order 103 on the "Pesagem" tab.
    TF_RecebimentoGadoDetalhe& detalhe(const TParametrizacaoPeriferico& parametros, QDate abate = {})
    {
        board = std::make_unique<TF_RecebimentoGado>();
        board->parametroPeriferico = parametros;
        board->setDataAbate(abate.isValid() ? abate : QDate::currentDate().addDays(1));
        ordens = std::make_unique<Query>();
        ordens->setSql(
            QStringList{"SELECT C.id_ordem_compra_gado \"Número Ordem Compra\", 92 \"Distância Total\", "
                        "C.data_compra \"Data\",",
                        "       C.situacao \"Descrição Situação\"",
                        "  FROM tulka_pec.ordem_compra_gado C WHERE C.id_ordem_compra_gado = 103"});
        ordens->open();
        TF_RecebimentoGadoDetalhe& d = *board->detalhe();
        d.setOrdem(ordens.get(), 1);
        d.show();
        d.PageControl1->setCurrentWidget(d.TabPesagem);
        return d;
    }
    // Presses a weighing button of the detail and works the weighing window while it is open.
    void naJanela(TF_RecebimentoGadoDetalhe& d, QWidget* botao, const std::function<void(Janela*)>& passos)
    {
        bool visto = false;
        withModals([&] { QTest::mouseClick(botao, Qt::LeftButton); },
                   [&](QWidget* w) {
                       auto* janela = qobject_cast<Janela*>(w);
                       if (!janela || visto)
                           return;
                       visto = true;
                       passos(janela);
                       if (janela->isVisible())
                           sai(janela);
                   });
        QVERIFY(visto);
    }
    // "Sair" without keeping what was changed.
    void sai(Janela* j)
    {
        messages->answers = {MessageAnswer::No};
        QTest::mouseClick(j->B_Sair, Qt::LeftButton);
        messages->answers.clear();
    }
    QString gravado(const QString& colunas)
    {
        return tdb->scalar("select concat_ws('|', " + colunas +
                           ") from tulka_pec.pesagem_gado where id_pesagem_gado <> 51");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        qputenv("ClientName", "ESTACAO-PESAGEM");
        installScaleServices();
    }
    void init()
    {
        mapeiaComsInexistentes(m_tmp.path());
        abrePlanta(QString::fromUtf8(test::orderPlant) + QString::fromUtf8(plant));
        conectaModulo();
        setReceivingApiFactory(nullptr);
    }
    void cleanup()
    {
        board.reset();
        ordens.reset();
        fechaPlanta();
    }

    // A settled truck on the scale: "Peso Bruto" stores the reading with its own time;
    // the typed tare gives the net weight; the save writes them with the operator.
    void pesoEstavelComHorarioDaLeitura_data()
    {
        QTest::addColumn<bool>("porRede");
        QTest::newRow("serial port") << false;
        QTest::newRow("network converter") << true;
    }
    void pesoEstavelComHorarioDaLeitura()
    {
        QFETCH(bool, porRede);
        Balanca b(porRede,
                  {"--weight", "32000", "--start-weight", "0", "--motion-ms", "600", "--noise", "20"});
        QVERIFY(b.simulador->iniciado());
        TF_RecebimentoGadoDetalhe& d = detalhe(b.parametros);
        QDateTime antes, depois;
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            QVERIFY(j->pnlVisorPesagem->isVisible());
            QCOMPARE(j->b_Configuracao->isEnabled(), !porRede);
            QVERIFY(j->AdrockDBDateTimeEdit1->dateTime().isValid());
            antes = QDateTime::currentDateTime().addSecs(-1);
            QTest::mouseClick(j->b_PesoBruto, Qt::LeftButton);
            depois = QDateTime::currentDateTime().addSecs(1);
            QCOMPARE(j->lblPesoBruto->estado(), VisorPeso::Estado::Estavel);
            QCOMPARE(j->DBNumEdit1->value(), 32000.0);
            digita(j->DBNumEdit2, "12000");
            QTest::keyClick(j->DBNumEdit2, Qt::Key_Tab);
            QCOMPARE(j->DBText1->text(), QString("20.000"));
            QTest::mouseClick(j->B_Grava, Qt::LeftButton);
        });
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(gravado("peso_bruto::int, tara::int, peso_liquido::int, balanceiro"),
                 QString("32000|12000|20000|") + TestDatabase::clerkName());
        const QDateTime lido = QDateTime::fromString(
            tdb->scalar(
                "select to_char(data_peso_bruto, 'YYYY-MM-DD\"T\"HH24:MI:SS') from tulka_pec.pesagem_gado "
                "where id_pesagem_gado <> 51"),
            Qt::ISODate);
        QVERIFY2(lido >= antes.addMSecs(-antes.time().msec()) && lido <= depois,
                 qPrintable(lido.toString(Qt::ISODate)));
        QVERIFY(d.b_ImprimeTicket->isEnabled());
        // The ticket of the new weighing has the date the server gave it.
        QVERIFY(!d.Q_Pesagem->fieldByName("Data")->isNull());
    }

    // The time of a scale weight is the server's time of the reading, like a file weight's;
    // and a window opened before midnight gives a weight read after it the reading's own day,
    // unless the user typed another day.
    void horaEDiaDaLeituraSaoOsDoServidor_data()
    {
        QTest::addColumn<bool>("diaDigitado");
        QTest::newRow("the day the window gave") << false;
        QTest::newRow("a day the user typed") << true;
    }
    void horaEDiaDaLeituraSaoOsDoServidor()
    {
        QFETCH(bool, diaDigitado);
        Balanca b(false, {"--weight", "32000", "--start-weight", "32000"});
        QVERIFY(b.simulador->iniciado());
        // The server's clock five hours ahead of the workstation's: the zone of the session the
        // window works on (the clerk's), and read back on it.
        const int horas = QDateTime::currentDateTime().offsetFromUtc() / 3600 + 5;
        db->exec(QString("SET TIME ZONE INTERVAL '%1%2:00' HOUR TO MINUTE")
                     .arg(horas < 0 ? "-" : "+")
                     .arg(qAbs(horas), 2, 10, QChar('0')));
        auto servidor = [] {
            Query q;
            q.setSql(QString("select to_char(localtimestamp(0), 'YYYY-MM-DD\"T\"HH24:MI:SS') agora"));
            q.open();
            return QDateTime::fromString(q.fieldByName("agora")->asString(), Qt::ISODate);
        };
        QVERIFY(qAbs(servidor().secsTo(QDateTime::currentDateTime())) > 3 * 3600);
        const QDate ontem = QDate::currentDate().addDays(-1);
        TF_RecebimentoGadoDetalhe& d = detalhe(b.parametros, ontem);
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            // Opened "yesterday": the window's date, and the box's, are yesterday's.
            j->Data = ontem;
            if (diaDigitado)
                digita(j->AdrockDBDateTimeEdit1, ontem.addDays(-1).toString("ddMMyyyy"));
            else
                j->AdrockDBDateTimeEdit1->dataLink()->write(QDateTime(ontem, QTime(0, 0)));
            const QDateTime antes = servidor();
            QTest::mouseClick(j->b_PesoBruto, Qt::LeftButton);
            const QDateTime depois = servidor();
            QCOMPARE(j->DBNumEdit1->value(), 32000.0);
            const QDateTime lido = d.Q_Pesagem->fieldByName("Data Peso Bruto")->asDateTime();
            const QDateTime momento(antes.date(), lido.time());
            // Whole seconds on both sides, one of them rounded: a second either way.
            QVERIFY2(momento >= antes.addSecs(-1) && momento <= depois.addSecs(1),
                     qPrintable(lido.toString(Qt::ISODate) + " not in " + antes.toString(Qt::ISODate) + ".." +
                                depois.toString(Qt::ISODate)));
            QCOMPARE(lido.date(), diaDigitado ? ontem.addDays(-1) : antes.date());
            QCOMPARE(d.Q_Pesagem->fieldByName("Horário Peso Bruto")->asString(), lido.toString("HH:mm"));
            sai(j);
        });
    }

    // A weighing's dates are as plausible as a receipt's: within 30 days of the slaughter day.
    // A tare dated a year ahead is refused, the box shown and focused; corrected, it is stored.
    void datasDaPesagemPlausiveis_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("mensagem"); // empty: stored
        QTest::newRow("tare a year ahead")
            << "AdrockDBDateTimeEdit2" << 365 << "Operação não permitida! Data da Tara Inválida, Verifique!";
        QTest::newRow("gross 31 days before")
            << "AdrockDBDateTimeEdit1" << -31
            << "Operação não permitida! Data do Peso Bruto Inválida, Verifique!";
        QTest::newRow("boarding 40 days after")
            << "AdrockDBDateTimeEdit5" << 40
            << "Operação não permitida! Data de Embarque Inválida, Verifique!";
        QTest::newRow("tare 30 days ahead") << "AdrockDBDateTimeEdit2" << 30 << "";
    }
    void datasDaPesagemPlausiveis()
    {
        QFETCH(QString, caixa);
        QFETCH(int, dias);
        QFETCH(QString, mensagem);
        const QDate abate = QDate::currentDate().addDays(1);
        TF_RecebimentoGadoDetalhe& d = detalhe(TParametrizacaoPeriferico{}, abate);
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            messages->shown.clear();
            digita(j->DBNumEdit1, "32000");
            digita(j->DBNumEdit2, "12000");
            auto* box = j->findChild<TDBDateTimeEdit*>(caixa);
            QVERIFY(box);
            digita(box, abate.addDays(dias).toString("ddMMyyyy") + "0800");
            QTest::mouseClick(j->B_Grava, Qt::LeftButton);
            if (mensagem.isEmpty()) {
                QVERIFY(!j->isVisible());
                return;
            }
            QCOMPARE(messages->texts(), QStringList{mensagem});
            QVERIFY(j->isVisible());
            QTRY_VERIFY(box->hasFocus());
            QCOMPARE(gravado("1"), QString());
            digita(box, abate.toString("ddMMyyyy") + "0800");
            QTest::mouseClick(j->B_Grava, Qt::LeftButton);
            QVERIFY(!j->isVisible());
        });
        QCOMPARE(gravado("peso_liquido::int"), QString("20000"));
    }

    // After "Preencha a data da Tara!" the focus is in the tare's date box and what the user
    // types goes into it; the date alone is enough, the reading gives the time.
    void dataDigitadaDepoisDoAviso()
    {
        const QString caminho = m_tmp.filePath("balancao.txt");
        arquivoPeso(caminho, QByteArray("PB 012000 kg\r\n"));
        tdb->exec(QString("update tulka.config_tulka set arquivo_balancao = '%1'").arg(caminho));
        const QDate abate = QDate::currentDate().addDays(1);
        TF_RecebimentoGadoDetalhe& d = detalhe(parametrosToledo(), abate);
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            messages->shown.clear();
            j->AdrockDBDateTimeEdit2->setFocus();
            j->AdrockDBDateTimeEdit2->selectAll();
            QTest::keyClick(j->AdrockDBDateTimeEdit2, Qt::Key_Delete);
            QTest::mouseClick(j->b_Tara, Qt::LeftButton);
            QCOMPARE(messages->texts(), QStringList{"Preencha a data da Tara!"});
            QTRY_COMPARE(QApplication::focusWidget(), j->AdrockDBDateTimeEdit2);
            QTest::keyClicks(QApplication::focusWidget(), abate.toString("ddMMyyyy"));
            QCOMPARE(j->AdrockDBDateTimeEdit2->date(), abate);
            QTest::mouseClick(j->b_Tara, Qt::LeftButton);
            QCOMPARE(messages->shown.size(), 1); // no "not a valid date"
            QCOMPARE(j->DBNumEdit2->value(), 12000.0);
            QCOMPARE(d.Q_Pesagem->fieldByName("Data Tara")->asDateTime().date(), abate);
            sai(j);
        });
    }

    // "Configurar" lets the user store the port's settings (the dialog's OK), but this window
    // opens the port again from the workstation's parameters, and closing stores nothing.
    void configurarReaplicaOsParametros()
    {
        Balanca b(false, {"--weight", "32000"});
        QVERIFY(b.simulador->iniciado());
        TF_RecebimentoGadoDetalhe& d = detalhe(b.parametros);
        const QString ini = PastaTemporaria() + "PORT.INI";
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            QVERIFY(j->b_Configuracao->isEnabled());
            withModals([&] { QTest::mouseClick(j->b_Configuracao, Qt::LeftButton); },
                       [&](QWidget* w) {
                           auto* velocidade = w->findChild<QComboBox*>("cbVelocidade");
                           QVERIFY(velocidade);
                           velocidade->setCurrentText("19200");
                           QTest::mouseClick(w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                             Qt::LeftButton);
                       });
            QVERIFY(conteudo(ini).contains("19200")); // what the dialog stored
            QVERIFY(j->balanca()->serial());
            QCOMPARE(j->balanca()->portaSerial().baudRate(), b.parametros.BitsSegundos);
            // Someone changes the stored settings meanwhile: closing the window keeps them.
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[ComPortBalanca]\nBaudRate=4800\n");
            f.close();
            sai(j);
        });
        QCOMPARE(conteudo(ini), QByteArray("[ComPortBalanca]\nBaudRate=4800\n"));
    }

    // A scale that never settles stores nothing and says so; a lost scale leaves the
    // window usable for typed weights.
    void semPesoEstavelNadaGrava()
    {
        Balanca b(false, {"--weight", "8000", "--noise", "50", "--motion-ms", "1000000"});
        QVERIFY(b.simulador->iniciado());
        TF_RecebimentoGadoDetalhe& d = detalhe(b.parametros);
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            QTRY_COMPARE(j->lblPesoBruto->estado(), VisorPeso::Estado::Instavel);
            j->prazoPesoMs = 700;
            QTest::mouseClick(j->b_Tara, Qt::LeftButton);
            QCOMPARE(messages->shown.size(), 1);
            QVERIFY2(messages->lastText().contains("Nenhum peso estável"), qPrintable(messages->lastText()));
            QCOMPARE(j->DBNumEdit2->value(), 0.0);
            QCOMPARE(j->DBText2->text(), TestDatabase::clerkName());

            b.simulador->termina();
            QTRY_COMPARE_WITH_TIMEOUT(j->lblPesoBruto->estado(), VisorPeso::Estado::SemComunicacao, 5000);
            QVERIFY(j->StatusLine->text().startsWith("Sem comunicação"));
            QTest::mouseClick(j->b_PesoBruto, Qt::LeftButton);
            QCOMPARE(j->DBNumEdit1->value(), 0.0);
            digita(j->DBNumEdit1, "31500");
            digita(j->DBNumEdit2, "11500");
            QTest::keyClick(j->DBNumEdit2, Qt::Key_Tab);
            QCOMPARE(j->DBText1->text(), QString("20.000"));
            QTest::mouseClick(j->B_Grava, Qt::LeftButton);
        });
        QCOMPARE(gravado("peso_bruto::int, tara::int, peso_liquido::int"), QString("31500|11500|20000"));
    }

    // Typed weights: a good one gives the net weight, a bad one is refused and kept from
    // the record.
    void pesoDigitado_data()
    {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("liquido");
        QTest::newRow("32000 less 12000") << "32000" << QString() << "20.000";
        QTest::newRow("negative") << "-5"
                                  << "O peso digitado deve estar entre 0 e 999999999999 kg."
                                  << "-12.000";
        QTest::newRow("too large for the column") << "1234567890123"
                                                  << "O peso digitado deve estar entre 0 e 999999999999 kg."
                                                  << "-12.000";
        QTest::newRow("letters are not typed") << "abc" << QString() << "-12.000";
    }
    void pesoDigitado()
    {
        QFETCH(QString, bruto);
        QFETCH(QString, mensagem);
        QFETCH(QString, liquido);
        TF_RecebimentoGadoDetalhe& d = detalhe(TParametrizacaoPeriferico{});
        messages->shown.clear();
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            QCOMPARE(messages->texts(), QStringList{"Atenção! Balança não parametrizada, verifique as "
                                                    "Parametrizações da Estação em Parâmetros da Produção!"});
            QVERIFY(!j->pnlVisorPesagem->isVisible());
            messages->shown.clear();
            digita(j->DBNumEdit2, "12000");
            digita(j->DBNumEdit1, bruto);
            QTest::keyClick(j->DBNumEdit1, Qt::Key_Tab);
            QCOMPARE(messages->texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
            QTRY_COMPARE(j->DBNumEdit1->hasFocus(), !mensagem.isEmpty());
            QCOMPARE(j->DBText1->text(), liquido);
            if (!mensagem.isEmpty()) {
                // Corrected, the weight is taken.
                digita(j->DBNumEdit1, "32000");
                QTest::keyClick(j->DBNumEdit1, Qt::Key_Tab);
                QCOMPARE(j->DBText1->text(), QString("20.000"));
            }
            sai(j);
        });
    }

    // The weight file of another weighing program: characters 4 to 9 of its first line,
    // the file removed after a good read; anything else refused, nothing stored, file kept.
    void arquivoDePeso_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<int>("forma"); // 0 file, 1 missing, 2 folder, 3 still being written
        QTest::addColumn<double>("peso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("good") << QByteArray("PB 032000 kg\r\nsegunda linha\r\n") << 0 << 32000.0 << QString();
        QTest::newRow("missing") << QByteArray() << 1 << 0.0
                                 << "Problemas com a balança! Verifique ou tente novamente!";
        QTest::newRow("empty") << QByteArray() << 0 << 0.0 << "vazio";
        QTest::newRow("short") << QByteArray("PB 0320") << 0 << 0.0 << "curto demais";
        QTest::newRow("not numeric") << QByteArray("PB 03X000 kg") << 0 << 0.0 << "não traz um peso";
        QTest::newRow("a folder") << QByteArray() << 2 << 0.0 << "pasta";
        QTest::newRow("still being written") << QByteArray("PB 032000 kg") << 3 << 0.0 << "sendo gravado";
    }
    void arquivoDePeso()
    {
        QFETCH(QByteArray, dados);
        QFETCH(int, forma);
        QFETCH(double, peso);
        QFETCH(QString, mensagem);
        const QString caminho = m_tmp.filePath("balancao.txt");
        QFile::remove(caminho);
        QDir(caminho).removeRecursively();
        if (forma == 0 || forma == 3)
            arquivoPeso(caminho, dados, forma == 0);
        if (forma == 2)
            QVERIFY(QDir().mkpath(caminho));
        tdb->exec(QString("update tulka.config_tulka set arquivo_balancao = '%1'").arg(caminho));
        TF_RecebimentoGadoDetalhe& d = detalhe(parametrosToledo());
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            QVERIFY(!j->b_Configuracao->isEnabled());
            QTest::mouseClick(j->b_PesoBruto, Qt::LeftButton);
            QCOMPARE(j->DBNumEdit1->value(), peso);
            if (mensagem.isEmpty()) {
                QCOMPARE(messages->texts(), QStringList());
                QVERIFY(!QFile::exists(caminho));
                QCOMPARE(j->DBText1->text(), QString("32.000"));
            } else {
                QCOMPARE(messages->shown.size(), 1);
                QVERIFY2(messages->lastText().contains(mensagem), qPrintable(messages->lastText()));
                QCOMPARE(QFileInfo::exists(caminho), forma != 1);
            }
            sai(j);
        });
    }

    // "Pesagem" lists the weighings of the receiving's categories created up to 3 days
    // before the slaughter date, newest first and the higher number first on a tie; the
    // chosen one fills the weights, their dates and the plate.
    void pesquisaDePesagens()
    {
        TF_PesquisaGlobal5 pesquisa;
        F_PesquisaGlobal5 = &pesquisa;
        TF_RecebimentoGadoDetalhe& d = detalhe(TParametrizacaoPeriferico{}, QDate(2026, 3, 10));
        QStringList listadas;
        naJanela(d, d.b_IncluiPesagem, [&](Janela* j) {
            withModals([&] { QTest::mouseClick(j->b_Pesagem, Qt::LeftButton); },
                       [&](QWidget* w) {
                           QCOMPARE(w, &pesquisa);
                           for (int r = 0; r < pesquisa.Query->recordCount(); ++r)
                               listadas << pesquisa.Query->valueAt(r, 0).toString();
                           QTest::mouseClick(pesquisa.B_OK, Qt::LeftButton);
                       });
            QCOMPARE(j->DBNumEdit1->value(), 34000.0);
            QCOMPARE(j->DBNumEdit2->value(), 14000.0);
            QCOMPARE(j->DBText1->text(), QString("20.000"));
            QCOMPARE(j->DBEdit2->text(), QString("NEW 8B08")); // the plate field's mask
            sai(j);
        });
        F_PesquisaGlobal5 = nullptr;
        QCOMPARE(listadas, (QStringList{"8", "6", "5"}));
    }

    // "Imprimir Ticket" prints the current weighing on the workstation's ticket printer,
    // values condensed and the net weight bold when the installation bills by METODO_C.
    void ticketDaPesagem_data()
    {
        QTest::addColumn<QString>("calculo");
        QTest::newRow("default style") << "METODO_A";
        QTest::newRow("METODO_C") << "METODO_C";
    }
    void ticketDaPesagem()
    {
        QFETCH(QString, calculo);
        tdb->exec(QString("update tulka.config_tulka set calculo_faturamento = '%1'").arg(calculo));
        const ImpressoraEmArquivo impressora(m_tmp);
        TF_RecebimentoGadoDetalhe& d = detalhe(TParametrizacaoPeriferico{});
        QVERIFY(d.Q_Pesagem->locate("id_pesagem_gado", 51.0));
        QVERIFY(d.b_ImprimeTicket->isEnabled());
        const int dialogos =
            withModals([&] { QTest::mouseClick(d.b_ImprimeTicket, Qt::LeftButton); },
                       [](QWidget* w) {
                           auto* setup = qobject_cast<ticket::TicketSetupDialog*>(w);
                           QVERIFY(setup);
                           QTest::mouseClick(setup->buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                       });
        QCOMPARE(dialogos, 1);
        QCOMPARE(messages->texts(), QStringList());

        ticket::WeighingTicketValues esperado;
        esperado.codigo = "51";
        esperado.data = QDateTime(QDate(2026, 3, 5), QTime(7, 0));
        esperado.placa = "ABC1D23";
        esperado.dataPesoBruto = QDateTime(QDate(2026, 3, 5), QTime(8, 10));
        esperado.pesoBruto = 30000;
        esperado.dataTara = QDateTime(QDate(2026, 3, 5), QTime(9, 40));
        esperado.tara = 12345.6;
        esperado.pesoLiquido = 17654.4;
        esperado.observacao = QString("Carga conferida na chegada. ").repeated(8);
        esperado.balanceiro = "balanceiro";
        esperado.metodoC = calculo == "METODO_C";
        const QByteArray impresso = impressora.impresso();
        QCOMPARE(impresso, ticket::toEscP(ticket::weighingTicket(esperado).pages()));
        QVERIFY(impresso.contains(" 12.345,60"));
        QVERIFY(impresso.contains("ABC1D23"));
    }
};

TULKA_DATABASE_TEST_MAIN(TestePesagemCaminhao)
#include "tst_pesagem_caminhao.moc"
