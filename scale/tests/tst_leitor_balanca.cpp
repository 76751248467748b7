// The reading pipeline of the weighing windows against a real scale stand-in: the
// simulator on a pseudo-terminal or TCP, or raw bytes written on a pty.

#include "ApoioTeste.h"
#include "LeitorBalanca.h"
#include "NumeroTexto.h"
#include "PortaPeriferico.h"
#include "SerialDeviceMap.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace tulka;
using namespace tulka::teste;

namespace {

// Parameters that read the simulator's frames (its --help lists them).
TParametrizacaoPeriferico parametrosDoModelo(const QString& modelo)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM1");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.UtilizaEstabilizacaoBalancao = 1;
    if (modelo == QLatin1String("toledo") || modelo == QLatin1String("lider")) {
        p.Balanca = modelo.toUpper();
        p.TipoRotinaBalanca = QStringLiteral("P");
        p.CaracterInicio = 2;
        p.CaracterEstab = QStringLiteral("E");
        if (modelo == QLatin1String("toledo")) {
            p.CaracterFim = 13;
            p.PosicoesInicioEstab = 1;
            p.PosicoesInicioPeso = 2;
            p.TamanhoString = 6;
        } else {
            p.CaracterFim = 3;
            p.PosicoesInicioEstab = 8;
            p.PosicoesInicioPeso = 1;
            p.TamanhoString = 7;
        }
    } else {
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.CaracterFim = 10;
        p.CaracterEstab = QStringLiteral("S");
        p.PosicoesInicioEstab = 1;
        p.PosicoesInicioPeso = 7;
        p.TamanhoString = 7;
    }
    return p;
}

struct Coletor
{
    QList<LeituraPeso> leituras;
    QList<qint64> quando;
    QElapsedTimer relogio;
    explicit Coletor(LeitorBalanca& leitor)
    {
        relogio.start();
        QObject::connect(&leitor, &LeitorBalanca::leitura, [this](const LeituraPeso& l) {
            leituras << l;
            quando << relogio.elapsed();
        });
    }
    bool temEstavel(double peso) const
    {
        for (const LeituraPeso& l : leituras)
            if (l.estavel && l.peso == peso)
                return true;
        return false;
    }
};

// Writes a lot through a pty while the event loop lets the reader drain it.
void escreveAosPoucos(PtyPar& pty, const QByteArray& dados)
{
    for (qsizetype i = 0; i < dados.size(); i += 2048) {
        pty.escreve(dados.mid(i, 2048));
        QTest::qWait(1);
    }
}

} // namespace

class TesteLeitorBalanca : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        defineFormatoNumerico({u',', u'.'});
    }
    void init() { mapeiaComsInexistentes(m_tmp.path()); }

    // Motion, then a settled weight: unstable readings first, then the stable one.
    void simuladorPorPty_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<double>("esperado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("toledo") << "toledo"
                                << "12340" << 0 << 12340.0 << "12.340";
        QTest::newRow("lider") << "lider"
                               << "2500" << 0 << 2500.0 << "2.500";
        QTest::newRow("g") << "g"
                           << "123.45" << 2 << 123.45 << "123,45";
        QTest::newRow("g-seq") << "g-seq"
                               << "800" << 0 << 800.0 << "800";
        QTest::newRow("p2") << "p2"
                            << "55.5" << 1 << 55.5 << "55,5";
    }
    void simuladorPorPty()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, peso);
        QFETCH(int, decimais);
        QFETCH(double, esperado);
        QFETCH(QString, texto);
        Simulador balanca({"--pty", "--model", modelo, "--weight", peso, "--decimals",
                           QString::number(decimais), "--motion-ms", "300", "--noise", "4", "--rate", "40"});
        QVERIFY(balanca.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), balanca.pty());

        TParametrizacaoPeriferico p = parametrosDoModelo(modelo);
        p.NumeroDecimais = decimais;
        p.MascaraStringPeso = QStringLiteral("###,##0");
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        // The windows leave these at their initial values; the interpreter can still
        // read such scales when told to.
        if (modelo == QLatin1String("p2")) {
            leitor.divisor().setInicio(QStringLiteral("["));
            leitor.divisor().setFim(QStringLiteral("]"));
            leitor.objBalanca().setProtocoloCapturaPeso(2);
        } else if (modelo == QLatin1String("g-seq")) {
            leitor.objBalanca().setFormaEnvioPeso(1);
            leitor.objBalanca().setPosicaoInicioIndicadorPesagem(1);
            leitor.objBalanca().setTamanhoPeso(6);
        }
        leitor.setPortaSerial(&porta);
        Coletor c(leitor);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        QTRY_VERIFY_WITH_TIMEOUT(c.temEstavel(esperado), 5000);
        const LeituraPeso& ultima = c.leituras.last();
        QCOMPARE(ultima.peso, esperado);
        QCOMPARE(ultima.texto, texto);
        if (modelo != QLatin1String("g-seq"))
            QVERIFY(std::any_of(c.leituras.cbegin(), c.leituras.cend(),
                                [](const LeituraPeso& l) { return !l.estavel; }));
    }

    void simuladorPorTcp()
    {
        Simulador balanca({"--tcp", "0", "--model", "g", "--weight", "4321", "--rate", "40"});
        QVERIFY(balanca.iniciado());
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("g"));
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = static_cast<std::int16_t>(balanca.portaTcp());
        QTcpSocket cliente;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setClienteTcp(&cliente);
        Coletor c(leitor);
        AbrePortaPeriferico(&cliente, p);
        QVERIFY(VerificaConexaoBalanca(&cliente));
        QTRY_VERIFY_WITH_TIMEOUT(c.temEstavel(4321), 5000);
        QCOMPARE(c.leituras.last().texto, QStringLiteral("4.321"));

        // The simulator going away is reported, not shown.
        QSignalSpy desconectado(&leitor, &LeitorBalanca::clienteDesconectado);
        balanca.termina();
        QTRY_COMPARE(desconectado.size(), 1);
    }

    // Every packet is interpreted TempoEspera after it arrived, in order and none lost,
    // while the event loop keeps running.
    void esperaSemTravarNemPerder()
    {
        Simulador balanca({"--pty", "--counter", "--start-weight", "1000", "--motion-ms", "1000000", "--rate",
                           "20", "--count", "30"});
        QVERIFY(balanca.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), balanca.pty());
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        p.TempoEspera = 200;
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        // Arrival time of each weight, seen before the reader takes the bytes.
        QHash<int, qint64> chegada;
        QElapsedTimer relogio;
        relogio.start();
        connect(&porta, &QSerialPort::readyRead, [&] {
            const QByteArray b = porta.peek(porta.bytesAvailable());
            for (qsizetype i = b.indexOf('\x02'); i >= 0 && i + 8 <= b.size(); i = b.indexOf('\x02', i + 1))
                chegada.insert(b.mid(i + 2, 6).toInt(), relogio.elapsed());
        });
        leitor.setPortaSerial(&porta);
        QList<QPair<double, qint64>> lidas;
        connect(&leitor, &LeitorBalanca::leitura,
                [&](const LeituraPeso& l) { lidas << qMakePair(l.peso, relogio.elapsed()); });
        qint64 maiorIntervalo = 0, anterior = 0;
        QTimer batida;
        connect(&batida, &QTimer::timeout, [&] {
            const qint64 agora = relogio.elapsed();
            if (anterior)
                maiorIntervalo = std::max(maiorIntervalo, agora - anterior);
            anterior = agora;
        });
        batida.start(5);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        QTRY_VERIFY_WITH_TIMEOUT(lidas.size() >= 20, 5000);
        for (qsizetype i = 1; i < lidas.size(); ++i)
            QCOMPARE(lidas[i].first, lidas[i - 1].first + 1);
        for (const auto& [peso, quando] : std::as_const(lidas)) {
            QVERIFY(chegada.contains(int(peso)));
            QVERIFY2(quando - chegada.value(int(peso)) >= 195,
                     qPrintable(QStringLiteral("%1 read %2 ms after arrival")
                                    .arg(peso)
                                    .arg(quando - chegada.value(int(peso)))));
        }
        // Blocking for the wait would show gaps of 200 ms.
        QVERIFY2(maiorIntervalo < 150, qPrintable(QString::number(maiorIntervalo)));
    }

    void filaLimitadaEmOrdem()
    {
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        p.TempoEspera = 50;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        Coletor c(leitor);
        const int total = int(LeitorBalanca::kMaxPendentes) + 88;
        for (int n = 1; n <= total; ++n)
            leitor.ProcessaStringBalanca(QStringLiteral("\x02M%1000000\r").arg(n, 6, 10, QLatin1Char('0')));
        QCOMPARE(leitor.pacotesDescartados(), quint64(88));
        QTRY_COMPARE(c.leituras.size(), int(LeitorBalanca::kMaxPendentes));
        QCOMPARE(c.leituras.first().peso, 89.0);
        QCOMPARE(c.leituras.last().peso, double(total));
    }

    // Noise, parity garbage, NUL bytes and a flood without frames: nothing read from
    // them, the previous reading kept, memory bounded; the next frame is read again.
    void ruidoEEnxurrada()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        p.ArmazenaBuffer = true;
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setPortaSerial(&porta);
        Coletor c(leitor);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        pty.escreve("\x02M000700000000\r");
        QTRY_COMPARE(c.leituras.size(), 1);

        QByteArray lixo;
        QRandomGenerator aleatorio(7);
        for (int i = 0; i < 50000; ++i) {
            char b = char(aleatorio.bounded(256));
            if (b == '\x02' || b == '\r')
                b = 'x';
            lixo += b;
        }
        QByteArray paridade("\x02M000900000000\r");
        for (char& b : paridade)
            b = char(b | 0x80);
        escreveAosPoucos(pty, lixo + paridade + QByteArray(300, '\0') + QByteArray(1 << 20, 'x'));
        QTest::qWait(50);
        QCOMPARE(c.leituras.size(), 1);
        QCOMPARE(leitor.Pesagem().Peso, 700.0);
        QVERIFY(leitor.divisor().pendente() <= leitor.divisor().limite());
        QVERIFY(leitor.Pesagem().StringLida.size() <= kLimiteStringLida);

        // A NUL inside the weight field is skipped like any other non-digit.
        pty.escreve(QByteArray("\x02"
                               "E00\0"
                               "800000000\r",
                               15));
        QTRY_VERIFY(c.temEstavel(800));
        QVERIFY(porta.isOpen());
    }

    // Clearing the buffers after a stable weight must not drop a frame that had just
    // arrived: here one comes in while the stable reading is being reported.
    void limpezaNaoPerdeQuadroQueChegou()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        const TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setPortaSerial(&porta);
        Coletor c(leitor);
        connect(&leitor, &LeitorBalanca::leitura, [&](const LeituraPeso& l) {
            if (l.peso == 500)
                pty.escreve("\x02"
                            "E000501000000\r");
        });
        QVERIFY(AbrePortaPeriferico(&porta, p));
        pty.escreve("\x02"
                    "E000500000000\r");
        QTRY_VERIFY(c.temEstavel(501));
        QCOMPARE(c.leituras.size(), 2);
    }

    // A window closed from its reading slot takes its reader with it, mid-read.
    void leitorApagadoNaLeitura()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        const TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        QSerialPort porta;
        auto* leitor = new LeitorBalanca;
        leitor->setParametros(p);
        leitor->setPortaSerial(&porta);
        QPointer<LeitorBalanca> vigia(leitor);
        connect(leitor, &LeitorBalanca::leitura, [&](const LeituraPeso&) { delete vigia.data(); });
        QVERIFY(AbrePortaPeriferico(&porta, p));
        pty.escreve("\x02"
                    "E000500000000\r\x02"
                    "E000501000000\r\x02"
                    "E000502000000\r");
        QTRY_VERIFY(vigia.isNull());
        pty.escreve("\x02"
                    "E000503000000\r");
        QTest::qWait(50);
    }

    void suspensoNaoLe()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        const TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setPortaSerial(&porta);
        Coletor c(leitor);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        leitor.setSuspenso(true);
        pty.escreve("\x02"
                    "E000500000000\r");
        QTest::qWait(100);
        QVERIFY(c.leituras.isEmpty());
        leitor.setSuspenso(false);
        pty.escreve("\x02"
                    "E000600000000\r");
        QTRY_COMPARE(c.leituras.size(), 1);
        QCOMPARE(c.leituras[0].peso, 600.0);
    }

    // The scale's end of the line disappears: the port is closed at the first read
    // error and the user is told once, not once per failed read.
    void portaQueSome()
    {
        Simulador balanca({"--pty", "--rate", "40"});
        QVERIFY(balanca.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), balanca.pty());
        ServicosGravados s;
        s.instalaGlobal();
        const TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setPortaSerial(&porta);
        Coletor c(leitor);
        QSignalSpy perdida(&leitor, &LeitorBalanca::conexaoPerdida);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        QTRY_VERIFY(!c.leituras.isEmpty());

        balanca.termina();
        QTRY_COMPARE(perdida.size(), 1);
        QVERIFY(!porta.isOpen());
        QTest::qWait(300);
        QCOMPARE(perdida.size(), 1);
        QCOMPARE(s.mensagens.size(), 1);
        QCOMPARE(s.mensagens[0].titulo, QStringLiteral(".:: Advertência ::."));
        QVERIFY(s.mensagens[0].texto.contains(QLatin1String("\"COM1\"")));
    }
};

QTEST_GUILESS_MAIN(TesteLeitorBalanca)
#include "tst_leitor_balanca.moc"
