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
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace tulka;
using namespace tulka::teste;

namespace {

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

// A Toledo continuous frame as the demo's scale sends it, check byte included.
QByteArray quadroToledo(int peso, bool estavel = true, int tara = 0)
{
    QByteArray q = QByteArray("\x02") + (estavel ? 'E' : 'M') +
                   QByteArray::number(peso).rightJustified(6, '0') +
                   QByteArray::number(tara).rightJustified(6, '0') + "\r";
    q += char(digitoVerificadorToledo(QString::fromLatin1(q)));
    return q;
}

// A frame of 999999 whose check byte is `digito` (the tare is chosen to get it).
QByteArray quadroComDigito(char digito)
{
    for (int tara = 0; tara <= 999999; ++tara)
        if (const QByteArray q = quadroToledo(999999, true, tara); q.endsWith(digito))
            return q;
    return QByteArray();
}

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

    // 500 stable frames a second, no wait and a reading slot slower than the scale: the
    // event loop keeps turning (a timer fires between readings), readings never nest and
    // come out in the order the scale sent them. With a quick slot every frame is read:
    // the clearing after each stable weight drops none.
    void rajadaSemEspera_data()
    {
        QTest::addColumn<int>("slotUs");
        QTest::newRow("slow slot") << 3000;
        QTest::newRow("quick slot") << 0;
    }
    void rajadaSemEspera()
    {
        QFETCH(int, slotUs);
        Simulador balanca(
            {"--pty", "--counter", "--start-weight", "1000", "--rate", "500", "--count", "1500"});
        QVERIFY(balanca.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), balanca.pty());
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        p.TempoEspera = 0;
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setPortaSerial(&porta);
        QList<double> lidas;
        // Readings between two ticks of a 20 ms timer, counted rather than timed: a
        // loaded machine that holds the whole process back delays the tick but reads
        // nothing meanwhile, while a reader that kept the loop would read on and on.
        int lidasDesdeBatida = 0, maiorLote = 0;
        connect(&leitor, &LeitorBalanca::leitura, [&](const LeituraPeso& l) {
            lidas << l.peso;
            maiorLote = std::max(maiorLote, ++lidasDesdeBatida);
            if (slotUs)
                QThread::usleep(slotUs);
        });
        QTimer batida;
        batida.setTimerType(Qt::PreciseTimer);
        connect(&batida, &QTimer::timeout, [&] { lidasDesdeBatida = 0; });
        batida.start(20);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        QTRY_VERIFY_WITH_TIMEOUT(!lidas.isEmpty() && lidas.last() == 2499, 15000);
        QVERIFY(lidas.size() > 100);
        for (qsizetype i = 1; i < lidas.size(); ++i)
            QVERIFY2(lidas[i] > lidas[i - 1],
                     qPrintable(QStringLiteral("%1 after %2").arg(lidas[i]).arg(lidas[i - 1])));
        QCOMPARE(leitor.profundidadeMaxima(), 1);
        if (!slotUs) {
            // Every frame the pty took was read (a loaded machine may keep the simulator
            // from handing some over; it counts those).
            QCOMPARE(leitor.pacotesDescartados(), quint64(0));
            const int naoEntregues = balanca.naoEntregues();
            QVERIFY(naoEntregues >= 0);
            // Frames sent before the port was opened were cleared with its buffers.
            QCOMPARE(lidas.size() + naoEntregues, int(2499 - lidas.first() + 1));
        }
        // A slow reading takes 3 ms: 20 of them are 60 ms without the timer's turn. Quick
        // readings may rightly come by the hundred between two ticks.
        if (slotUs)
            QVERIFY2(maiorLote <= 20, qPrintable(QString::number(maiorLote)));
    }

    // A damaged frame (a byte lost anywhere, a bit flipped, a high bit set) never gives a
    // weight; the good frames around it still do. Check bytes equal to the frame's own
    // start and end characters are read as check bytes.
    void quadrosDanificados_data()
    {
        QTest::addColumn<QByteArray>("danificado");
        QTest::addColumn<QList<int>>("bons");
        QTest::addColumn<bool>("levaOSeguinte");
        const QByteArray q = quadroToledo(12340);
        const QList<int> todos{1111, 2222, 3333};
        // A lost check byte makes the next frame's start its check byte: that frame goes too.
        for (int i = 0; i < q.size(); ++i)
            QTest::addRow("byte %d lost", i) << QByteArray(q).remove(i, 1) << todos << (i == q.size() - 1);
        for (int i = 1; i < q.size() - 2; ++i)
            for (const int bit : {0, 3, 7}) {
                QByteArray v = q;
                v[i] = char(v[i] ^ (1 << bit));
                QTest::addRow("byte %d bit %d flipped", i, bit) << v << todos << false;
            }
        QTest::newRow("check byte is CR")
            << quadroComDigito('\r') << QList<int>{1111, 999999, 2222, 3333} << false;
        QTest::newRow("check byte is STX")
            << quadroComDigito('\x02') << QList<int>{1111, 999999, 2222, 3333} << false;
    }
    void quadrosDanificados()
    {
        QFETCH(QByteArray, danificado);
        QFETCH(QList<int>, bons);
        QFETCH(bool, levaOSeguinte);
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        p.TamanhoQuadro = 15;
        p.DigitoVerificador = true;
        QSerialPort porta;
        LeitorBalanca leitor;
        leitor.setParametros(p);
        leitor.setPortaSerial(&porta);
        Coletor c(leitor);
        QVERIFY(AbrePortaPeriferico(&porta, p));
        pty.escreve(quadroToledo(1111) + danificado + quadroToledo(2222) + quadroToledo(3333));
        QTRY_VERIFY(c.temEstavel(3333));
        QTest::qWait(20);
        QList<int> lidos;
        for (const LeituraPeso& l : std::as_const(c.leituras))
            lidos << int(l.peso);
        if (levaOSeguinte)
            bons.removeOne(2222);
        QCOMPARE(lidos, bons);
        if (bons.size() == 3 && danificado.startsWith('\x02') && danificado.contains('\r'))
            QVERIFY(leitor.quadrosDescartados() >= 1);
    }

    // The simulator refuses a weight its frame cannot carry instead of clipping it.
    void simuladorRecusaPesoGrande_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("g, 1 decimal: 5 digits")
            << QStringList{"--model", "g", "--weight", "18450", "--decimals", "1"} << false;
        QTest::newRow("g, 1 decimal: fits")
            << QStringList{"--model", "g", "--weight", "9999.9", "--decimals", "1"} << true;
        QTest::newRow("toledo, 7 digits") << QStringList{"--model", "toledo", "--weight", "1000000"} << false;
        QTest::newRow("toledo, negative") << QStringList{"--model", "toledo", "--weight", "-100000"} << false;
        QTest::newRow("lider, noise past 6 digits")
            << QStringList{"--model", "lider", "--weight", "999990", "--motion-ms", "100", "--noise", "50"}
            << false;
        QTest::newRow("counter past 6 digits")
            << QStringList{"--counter", "--start-weight", "999990", "--count", "20"} << false;
        QTest::newRow("check byte on a lider") << QStringList{"--model", "lider", "--check-byte"} << false;
    }
    void simuladorRecusaPesoGrande()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, aceita);
        Simulador s(argumentos << "--pty");
        QCOMPARE(s.iniciado(), aceita);
        if (!aceita)
            QVERIFY2(s.erros().contains(QStringLiteral("tulka-scale-simulator: ")), qPrintable(s.erros()));
    }

    // A converter that sends at once on connecting and then pauses: what arrived before
    // the reader was attached is read when it is attached, serial or TCP.
    void lidoAoLigar()
    {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        connect(&servidor, &QTcpServer::newConnection, [&] {
            servidor.nextPendingConnection()->write("\x02"
                                                    "E012340000000\r");
        });
        QTcpSocket cliente;
        cliente.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
        QTRY_VERIFY(cliente.bytesAvailable() > 0);
        QTest::qWait(20);

        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.escravo());
        const TParametrizacaoPeriferico p = parametrosDoModelo(QStringLiteral("toledo"));
        QSerialPort porta;
        QVERIFY(AbrePortaPeriferico(&porta, p));
        pty.escreve("\x02"
                    "E000777000000\r");
        QTRY_VERIFY(porta.bytesAvailable() > 0);

        LeitorBalanca leitorTcp, leitorSerial;
        leitorTcp.setParametros(p);
        leitorSerial.setParametros(p);
        Coletor tcp(leitorTcp), serial(leitorSerial);
        leitorTcp.setClienteTcp(&cliente);
        leitorSerial.setPortaSerial(&porta);
        QTRY_VERIFY(tcp.temEstavel(12340));
        QTRY_VERIFY(serial.temEstavel(777));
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
        // Ticks of a 5 ms timer that came 150 ms or more after the one before.
        int batidasAtrasadas = 0;
        qint64 anterior = 0;
        QTimer batida;
        connect(&batida, &QTimer::timeout, [&] {
            const qint64 agora = relogio.elapsed();
            if (anterior && agora - anterior >= 150)
                ++batidasAtrasadas;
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
        // Blocking for the wait would hold the timer 200 ms for every frame; a loaded
        // machine may hold the whole process back once or twice.
        QVERIFY2(batidasAtrasadas <= 2, qPrintable(QString::number(batidasAtrasadas)));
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
