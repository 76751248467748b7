// The live-weighing controller the weighing windows share, against the scale
// simulator on a pseudo-terminal and on TCP.

#include "ApoioTeste.h"
#include "PesagemAoVivo.h"
#include "SerialDeviceMap.h"
#include "VisorPeso.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace tulka;
using namespace tulka::teste;

namespace {

// The simulator's toledo frames as a workstation stores them.
TParametrizacaoPeriferico parametrosToledo()
{
    TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
    p.balancaComunicacao = QStringLiteral("S");
    p.TamanhoQuadro = 15;
    p.MascaraStringPeso = QStringLiteral("#,##0");
    return p;
}

// A controller with its display, its messages recorded.
struct Controlador
{
    ServicosGravados servicos;
    VisorPeso visor;
    PesagemAoVivo balanca;
    Controlador()
    {
        balanca.setServicos(&servicos.servicos);
        balanca.setVisor(&visor);
    }
};

// The simulator and the parameters that reach it, by serial port or TCP.
struct Balanca
{
    std::unique_ptr<Simulador> simulador;
    TParametrizacaoPeriferico parametros = parametrosToledo();

    Balanca(bool porRede, QStringList argumentos)
    {
        argumentos << (porRede ? QStringList{"--tcp", "0"} : QStringList{"--pty"});
        simulador = std::make_unique<Simulador>(argumentos);
        if (porRede) {
            parametros.balancaComunicacao = QStringLiteral("I");
            parametros.balancaIP = QStringLiteral("127.0.0.1");
            parametros.balancaIpPorta = static_cast<std::int16_t>(simulador->portaTcp());
        } else {
            SerialDeviceMap::instance().set(QStringLiteral("COM1"), simulador->pty());
        }
    }
};

} // namespace

class TestePesagemAoVivo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

    static void ligacoes()
    {
        QTest::addColumn<bool>("porRede");
        QTest::newRow("serial port") << false;
        QTest::newRow("network converter") << true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }
    void init() { mapeiaComsInexistentes(m_tmp.path()); }

    // A truck settles: the display turns from yellow to green, and a request made
    // while it was moving gets the first stable reading after it, with that
    // reading's own time.
    void pesoEstavelFresco_data() { ligacoes(); }
    void pesoEstavelFresco()
    {
        QFETCH(bool, porRede);
        Balanca b(porRede, {"--weight", "12340", "--start-weight", "0", "--noise", "30", "--motion-ms",
                            "1500", "--rate", "20"});
        QVERIFY(b.simulador->iniciado());
        Controlador c;
        auto& [servicos, visor, balanca] = c;
        QSignalSpy status(&balanca, &PesagemAoVivo::statusMudou);
        QVERIFY(balanca.abre(b.parametros));
        QVERIFY(balanca.conectado());
        QVERIFY(!status.isEmpty());
        QTRY_COMPARE(visor.estado(), VisorPeso::Estado::Instavel);
        QCOMPARE(visor.corFundo(), QColor(Qt::yellow));

        QSignalSpy obtido(&balanca, &PesagemAoVivo::pesoEstavelObtido);
        QSignalSpy falhou(&balanca, &PesagemAoVivo::pesoNaoObtido);
        const QDateTime pedido = QDateTime::currentDateTime();
        balanca.pedePesoEstavel(5000);
        QVERIFY(balanca.aguardandoPeso());
        QTRY_COMPARE_WITH_TIMEOUT(obtido.size(), 1, 5000);
        QCOMPARE(falhou.size(), 0);
        const auto p = obtido.first().first().value<PesoCapturado>();
        QCOMPARE(p.peso, 12340.0);
        QCOMPARE(p.texto, QStringLiteral("12.340"));
        QVERIFY(p.quando >= pedido);
        QVERIFY(p.quando <= QDateTime::currentDateTime());
        QCOMPARE(visor.estado(), VisorPeso::Estado::Estavel);
        QCOMPARE(visor.corFundo(), QColor(Qt::green));

        // Asked again while the scale shows the settled weight: answered at once with
        // a reading at most the freshness window old.
        QTest::qWait(200);
        const QDateTime segundo = QDateTime::currentDateTime();
        balanca.pedePesoEstavel(5000);
        QCOMPARE(obtido.size(), 2);
        QVERIFY(obtido.last().first().value<PesoCapturado>().quando >=
                segundo.addMSecs(-PesagemAoVivo::kFrescorPadraoMs));
        QVERIFY(servicos.mensagens.isEmpty());
    }

    // A weight that never settles gives nothing within the time-out, and says why.
    void instavelNaoDaPeso_data() { ligacoes(); }
    void instavelNaoDaPeso()
    {
        QFETCH(bool, porRede);
        Balanca b(porRede, {"--weight", "8000", "--noise", "50", "--motion-ms", "1000000", "--rate", "20"});
        QVERIFY(b.simulador->iniciado());
        Controlador c;
        auto& [servicos, visor, balanca] = c;
        QVERIFY(balanca.abre(b.parametros));
        QSignalSpy obtido(&balanca, &PesagemAoVivo::pesoEstavelObtido);
        QSignalSpy falhou(&balanca, &PesagemAoVivo::pesoNaoObtido);
        balanca.pedePesoEstavel(700);
        QTRY_COMPARE(falhou.size(), 1);
        QVERIFY(falhou.first().first().toString().contains(QStringLiteral("Nenhum peso estável")));
        QCOMPARE(obtido.size(), 0);
        QCOMPARE(visor.estado(), VisorPeso::Estado::Instavel);
        QVERIFY(!balanca.aguardandoPeso());
    }

    // The scale goes away mid-request: the display stops showing the weight, the
    // status line is told, the request fails, and a new request fails at once.
    void conexaoPerdida_data() { ligacoes(); }
    void conexaoPerdida()
    {
        QFETCH(bool, porRede);
        Balanca b(porRede, {"--weight", "5000", "--rate", "20"});
        QVERIFY(b.simulador->iniciado());
        Controlador c;
        auto& [servicos, visor, balanca] = c;
        QVERIFY(balanca.abre(b.parametros));
        QTRY_COMPARE(visor.estado(), VisorPeso::Estado::Estavel);
        QSignalSpy perdida(&balanca, &PesagemAoVivo::conexaoPerdida);
        QSignalSpy status(&balanca, &PesagemAoVivo::statusMudou);
        QSignalSpy falhou(&balanca, &PesagemAoVivo::pesoNaoObtido);
        b.simulador->termina();
        QTRY_COMPARE_WITH_TIMEOUT(perdida.size(), 1, 5000);
        QCOMPARE(visor.estado(), VisorPeso::Estado::SemComunicacao);
        QVERIFY(visor.corFundo() != QColor(Qt::green));
        QVERIFY(status.last().first().toString().startsWith(QStringLiteral("Sem comunicação")));
        QVERIFY(!balanca.conectado());
        balanca.pedePesoEstavel(5000);
        QCOMPARE(falhou.size(), 1);
        QVERIFY(!balanca.aguardandoPeso());
    }

    // A scale that falls silent without closing anything is reported too.
    void balancaMuda()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        Controlador c;
        auto& [servicos, visor, balanca] = c;
        balanca.setSilencioMs(300);
        QVERIFY(balanca.abre(parametrosToledo()));
        pty.escreve("\x02"
                    "E012340000000\r");
        QTRY_COMPARE(visor.estado(), VisorPeso::Estado::Estavel);
        QSignalSpy perdida(&balanca, &PesagemAoVivo::conexaoPerdida);
        QTRY_COMPARE(perdida.size(), 1);
        QCOMPARE(visor.estado(), VisorPeso::Estado::SemComunicacao);
        QVERIFY(!balanca.ultimaLeitura());
        // It speaks again: back to live.
        pty.escreve("\x02"
                    "E012350000000\r");
        QTRY_COMPARE(visor.estado(), VisorPeso::Estado::Estavel);
        QVERIFY(balanca.conectado());
    }

    // The display of a window with little room (the pen weighing window gives each of its
    // three displays about 130 pixels at 18 points) shows a message whole in every language,
    // and a weight in its own large font.
    void visorMostraOTextoInteiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("pt") << QStringLiteral("Sem comunicação");
        QTest::newRow("es") << QStringLiteral("Sin comunicación");
        QTest::newRow("en") << QStringLiteral("No communication");
    }
    void visorMostraOTextoInteiro()
    {
        QFETCH(QString, texto);
        VisorPeso visor;
        QFont f = visor.font();
        f.setPointSize(18);
        f.setBold(true);
        visor.setFont(f);
        visor.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        visor.setFixedWidth(130);
        visor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visor));
        visor.mostraSemComunicacao(QStringLiteral("-"));
        visor.setText(texto); // the translation shown
        QVERIFY2(QFontMetrics(visor.fonteDoTexto()).horizontalAdvance(texto) <= visor.contentsRect().width(),
                 qPrintable(QString::number(QFontMetrics(visor.fonteDoTexto()).horizontalAdvance(texto))));
        QVERIFY(visor.fonteDoTexto().pointSizeF() >= 8);
        visor.mostraPeso(QStringLiteral("5.000"), true);
        QCOMPARE(visor.fonteDoTexto(), visor.font());
        visor.grab(); // painted without a fault
    }

    // The waiting dialog: the weight comes, or the user cancels, or time runs out
    // with a warning.
    void aguardaNoDialogo_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<bool>("temPeso");
        QTest::addColumn<int>("avisos");
        QTest::newRow("settles") << QStringList{"--weight", "7000", "--motion-ms", "800", "--noise", "20"}
                                 << false << true << 0;
        QTest::newRow("cancelled") << QStringList{"--weight", "7000",    "--motion-ms",
                                                  "1000000",  "--noise", "20"}
                                   << true << false << 0;
        QTest::newRow("never settles")
            << QStringList{"--weight", "7000", "--motion-ms", "1000000", "--noise", "20"} << false << false
            << 1;
    }
    void aguardaNoDialogo()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, cancela);
        QFETCH(bool, temPeso);
        QFETCH(int, avisos);
        Balanca b(false, argumentos << "--rate"
                                    << "20");
        QVERIFY(b.simulador->iniciado());
        ServicosGravados servicos;
        QWidget janela;
        auto* visor = new VisorPeso(&janela);
        janela.show();
        PesagemAoVivo balanca;
        balanca.setServicos(&servicos.servicos);
        balanca.setVisor(visor);
        QVERIFY(balanca.abre(b.parametros));
        int mostrado = 0;
        connect(&balanca, &PesagemAoVivo::esperaMostrada, this, [&](QWidget* dialogo) {
            ++mostrado;
            QVERIFY(dialogo->isVisible());
            if (cancela)
                QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btnCancelar")),
                                  Qt::LeftButton);
        });
        const auto peso = balanca.aguardaPesoEstavel(&janela, 1500);
        QCOMPARE(mostrado, 1);
        QCOMPARE(bool(peso), temPeso);
        if (temPeso)
            QCOMPARE(peso->peso, 7000.0);
        QCOMPARE(servicos.mensagens.size(), avisos);
        QVERIFY(!balanca.aguardandoPeso());
    }
};

QTEST_MAIN(TestePesagemAoVivo)
#include "tst_pesagem_ao_vivo.moc"
