// Opening, closing and finding the scale's port, on pseudo-terminals and local TCP.

#include "ApoioTeste.h"
#include "DeteccaoPorta.h"
#include "PortaIni.h"
#include "PortaPeriferico.h"
#include "PortaSerial.h"
#include "SerialDeviceMap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace tulka;
using namespace tulka::teste;

// QTest stores each data cell in a QVariant, so addColumn and QFETCH in the serial test need both
// enums known to the meta-type system.
Q_DECLARE_METATYPE(TParidadePeriferico)
Q_DECLARE_METATYPE(TControleFluxo)

namespace {

// Baseline serial row, 9600 baud with 8 data bits and 1 stop bit. Parity and flow control keep the
// struct's defaults, and tests override only the fields they are about.
TParametrizacaoPeriferico serial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.balancaComunicacao = QStringLiteral("S");
    return p;
}

// Rebuilds the expected warning around the name the user would see: a COM name for serial ports,
// "address:port" for TCP.
QString avisoPorta(const QString& nome)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
        .arg(nome);
}

} // namespace

// The tests share two things that outlive a single function: the TMPDIR variable, which decides
// where PORT.INI goes, and the process-wide SerialDeviceMap, which ties COM names to
// pseudo-terminals. A test that points TMPDIR elsewhere sets it back to m_tmp at its end, because
// the tests after it count on a usable folder there.
class TestePortas : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    // Runs once, before any test. Closing a port writes PORT.INI below TMPDIR, so the variable is
    // redirected first to keep the run out of the real temporary folder.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }
    // Runs before each test and again before each data row. Entries set by an earlier test would
    // otherwise still be in the map, so each test sets only the names it needs.
    void init() { mapeiaComsInexistentes(m_tmp.path()); }

    // The first five columns are what the parameters ask for, the last five what QSerialPort must
    // report after opening. They differ where a requested value has no counterpart in the port.
    void abreSerialComParametros_data()
    {
        QTest::addColumn<int>("bitsSegundos");
        QTest::addColumn<int>("bitsDados");
        QTest::addColumn<double>("bitsParada");
        QTest::addColumn<TParidadePeriferico>("paridade");
        QTest::addColumn<TControleFluxo>("fluxo");
        QTest::addColumn<int>("velocidade");
        QTest::addColumn<int>("dados");
        QTest::addColumn<int>("parada");
        QTest::addColumn<int>("paridadePorta");
        QTest::addColumn<int>("fluxoPorta");
        using P = TParidadePeriferico;
        using F = TControleFluxo;
        QTest::newRow("9600 8N1") << 9600 << 8 << 1.0 << P::ppNenhum << F::cfNenhum << 9600 << 8
                                  << int(QSerialPort::OneStop) << int(QSerialPort::NoParity)
                                  << int(QSerialPort::NoFlowControl);
        // 9601 is not taken over, so the 4800 set on the port before opening must survive. Parity
        // is still applied, so one refused value does not stop the others.
        QTest::newRow("9601 keeps the port's rate")
            << 9601 << 8 << 1.0 << P::ppPar << F::cfNenhum << 4800 << 8 << int(QSerialPort::OneStop)
            << int(QSerialPort::EvenParity) << int(QSerialPort::NoFlowControl);
        // Of the stop bit values, 1.0 gives OneStop and 1.5 gives OneAndHalfStop, while 2.5 here
        // and 0.0 in the last row both end as TwoStop.
        QTest::newRow("2.5 stop bits are two")
            << 19200 << 7 << 2.5 << P::ppImpar << F::cfHardware << 19200 << 7 << int(QSerialPort::TwoStop)
            << int(QSerialPort::OddParity) << int(QSerialPort::HardwareControl);
        QTest::newRow("1.5 stop bits") << 2400 << 5 << 1.5 << P::ppMarca << F::cfSoftware << 2400 << 5
                                       << int(QSerialPort::OneAndHalfStop) << int(QSerialPort::MarkParity)
                                       << int(QSerialPort::SoftwareControl);
        // 9 data bits leave the preset Data7 in place, and 0.0 stop bits still set TwoStop instead
        // of keeping the port's OneStop.
        QTest::newRow("9 data bits keep the port's")
            << 256000 << 9 << 0.0 << P::ppEspaco << F::cfNenhum << 256000 << 7 << int(QSerialPort::TwoStop)
            << int(QSerialPort::SpaceParity) << int(QSerialPort::NoFlowControl);
    }
    void abreSerialComParametros()
    {
        QFETCH(int, bitsSegundos);
        QFETCH(int, bitsDados);
        QFETCH(double, bitsParada);
        QFETCH(TParidadePeriferico, paridade);
        QFETCH(TControleFluxo, fluxo);
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM2"), pty.escravo());
        ServicosGravados s;
        QSerialPort porta;
        // Both presets differ from QSerialPort's defaults of 9600 and 8 bits. A row that expects
        // 4800 or 7 bits after an unusable request therefore proves the port kept its own value
        // and was not reset to a default.
        porta.setBaudRate(4800);
        porta.setDataBits(QSerialPort::Data7);
        TParametrizacaoPeriferico p = serial(QStringLiteral("COM2"));
        p.BitsSegundos = bitsSegundos;
        p.BitsDados = bitsDados;
        p.BitsParada = bitsParada;
        p.Paridade = paridade;
        p.ControleFluxo = fluxo;

        QVERIFY(AbrePortaPeriferico(&porta, p, s.servicos));
        QVERIFY(s.mensagens.isEmpty());
        QVERIFY(porta.isOpen());
        // The port was opened on the pseudo-terminal's path, yet the name reported must be the COM
        // name from the parameters.
        QCOMPARE(nomeDispositivo(porta), QStringLiteral("COM2"));
        QTEST(int(porta.baudRate()), "velocidade");
        QTEST(int(porta.dataBits()), "dados");
        QTEST(int(porta.stopBits()), "parada");
        QTEST(int(porta.parity()), "paridadePorta");
        QTEST(int(porta.flowControl()), "fluxoPorta");
        // The scale's bytes reach the port.
        pty.escreve("\x02"
                    "E001234000000\r");
        // The literal above is split after \x02 because a hex escape swallows every hex digit that
        // follows, and E001234000000 consists of nothing else. The bytes arrive through the event
        // loop, so the check is repeated until they do or the time runs out.
        QTRY_VERIFY(porta.bytesAvailable() > 0);
        FechaPortaPeriferico(&porta);
        QVERIFY(!porta.isOpen());
    }

    void portaAusenteOuOcupada()
    {
        ServicosGravados s;
        QSerialPort porta;
        // No device was mapped to COM9 by this test, so opening must return false and leave
        // exactly one warning.
        QVERIFY(!AbrePortaPeriferico(&porta, serial(QStringLiteral("COM9")), s.servicos));
        QCOMPARE(s.mensagens.size(), 1);
        QCOMPARE(s.mensagens[0].texto, avisoPorta(QStringLiteral("COM9")));
        QCOMPARE(s.mensagens[0].titulo, QStringLiteral(".:: Advertência ::."));
        QCOMPARE(s.mensagens[0].tipo, MensagemBalanca::Tipo::CaixaAviso);

        // Another program holding the device makes it unavailable too.
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM4"), pty.escravo());
        QSerialPort outro;
        // QSerialPort opens a device exclusively, so a second port object in the same process is
        // enough to play the other program.
        outro.setPortName(pty.escravo());
        QVERIFY(outro.open(QIODevice::ReadWrite));
        QVERIFY(!PortaSerialExiste(QStringLiteral("COM4")));
        QVERIFY(!AbrePortaPeriferico(&porta, serial(QStringLiteral("COM4")), s.servicos));
        // The recorder keeps earlier messages, so the second warning is at index 1.
        QCOMPARE(s.mensagens.size(), 2);
        QCOMPARE(s.mensagens[1].texto, avisoPorta(QStringLiteral("COM4")));
        outro.close();
        // Once the holder closes, the same name counts as available again. The check accepts a COM
        // name as well as a plain device path.
        QVERIFY(PortaSerialExiste(QStringLiteral("COM4")));
        QVERIFY(PortaSerialExiste(pty.escravo()));
    }

    // The port is passed as a QObject pointer, so the kind of object is only known at run time. A
    // plain QObject must be refused with its own message, not with the one about a missing port,
    // even though the parameters are valid serial ones.
    void dispositivoDesconhecido()
    {
        ServicosGravados s;
        QObject qualquer;
        QVERIFY(!AbrePortaPeriferico(&qualquer, serial(QStringLiteral("COM1")), s.servicos));
        QCOMPARE(s.mensagens.size(), 1);
        QCOMPARE(s.mensagens[0].texto,
                 QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
        QCOMPARE(s.mensagens[0].titulo, QStringLiteral(".:: Advertência ::."));
    }

    // Closing stores the settings in the port object's section; a workstation without
    // parameters reads them back. Two port objects keep two sections in one file.
    void portIniIdaEVolta()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM2"), pty.escravo());
        const QString arquivo = PastaTemporaria() + QStringLiteral("PORT.INI");
        // The work folder is shared with the other tests, and closing a port there writes this
        // file too. Removing it makes sure the sections checked below come from this test.
        QFile::remove(arquivo);
        {
            QSerialPort balanca;
            // The object name becomes the section name in PORT.INI, and the reading port further
            // down must carry the same one to find these settings.
            balanca.setObjectName(QStringLiteral("ComPortBalanca"));
            TParametrizacaoPeriferico p = serial(QStringLiteral("COM2"));
            p.BitsSegundos = 19200;
            p.BitsDados = 7;
            p.BitsParada = 2;
            p.Paridade = TParidadePeriferico::ppImpar;
            p.ControleFluxo = TControleFluxo::cfSoftware;
            QVERIFY(AbrePortaPeriferico(&balanca, p));
            FechaPortaPeriferico(&balanca);

            // Opened only after the first port is closed, since both use the same device and it
            // cannot be held twice.
            QSerialPort outra;
            outra.setObjectName(QStringLiteral("ComPort"));
            QVERIFY(AbrePortaPeriferico(&outra, serial(QStringLiteral("COM2"))));
            FechaPortaPeriferico(&outra);
        }
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString conteudo = QString::fromUtf8(f.readAll());
        // Matches the whole section as one block, so the order of the keys, the bare newlines and
        // the words used for parity and flow control are all fixed here.
        QVERIFY2(conteudo.contains(QLatin1String("[ComPortBalanca]\nPort=COM2\nBaudRate=19200\nStopBits=2\n"
                                                 "DataBits=7\nParity=Odd\nFlowControl=Software\n")),
                 qPrintable(conteudo));
        // The second close must add its section and leave the first in place.
        QVERIFY(conteudo.contains(QLatin1String("[ComPort]\nPort=COM2\nBaudRate=9600\n")));

        TParametrizacaoPeriferico semParametros; // no row: nothing to open, settings from the file
        QSerialPort lida;
        lida.setObjectName(QStringLiteral("ComPortBalanca"));
        // False means only that nothing was opened. The call still has to load the stored settings
        // into the port object, which the checks below rely on.
        QVERIFY(!AbrePortaPeriferico(&lida, semParametros));
        QVERIFY(!lida.isOpen());
        QCOMPARE(nomeDispositivo(lida), QStringLiteral("COM2"));
        // QSerialPort shortens a path such as /dev/pts/3 to pts/3, so the expected name is passed
        // through a port object as well.
        QCOMPARE(lida.portName(), QSerialPort(pty.escravo()).portName());
        // These five settings all differ from QSerialPort's defaults, and the speed also differs
        // from the 9600 in the other section, so they can only match if the right section was
        // read.
        QCOMPARE(lida.baudRate(), 19200);
        QCOMPARE(lida.dataBits(), QSerialPort::Data7);
        QCOMPARE(lida.stopBits(), QSerialPort::TwoStop);
        QCOMPARE(lida.parity(), QSerialPort::OddParity);
        QCOMPARE(lida.flowControl(), QSerialPort::SoftwareControl);
    }

    // Buffers are cleared and the port closed even when the settings cannot be stored.
    void fechaMesmoSemGravar()
    {
        PtyPar pty;
        SerialDeviceMap::instance().set(QStringLiteral("COM2"), pty.escravo());
        QSerialPort porta;
        QVERIFY(AbrePortaPeriferico(&porta, serial(QStringLiteral("COM2"))));
        // A temporary folder below a file: no work folder, not even a fresh one, can be made.
        QFile arquivo(m_tmp.filePath(QStringLiteral("um-arquivo")));
        // Opening for writing creates the file. No directory can be made beneath a regular file,
        // not even by root, so this failure does not depend on who runs the test.
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        qputenv("TMPDIR", arquivo.fileName().toLocal8Bit());
        // An empty string is how the folder lookup reports failure.
        QVERIFY(PastaTemporaria().isEmpty());
        // Storing directly shows that it fails under this TMPDIR, so the close that follows really
        // runs into the failure.
        QVERIFY(!GravaConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI")));
        FechaPortaPeriferico(&porta);
        QVERIFY(!porta.isOpen());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }

    void pastaTemporaria()
    {
        QTemporaryDir base;
        qputenv("TMPDIR", base.path().toLocal8Bit());
        const QString pasta = PastaTemporaria();
        // The result ends in a slash, which lets callers append a file name directly.
        QCOMPARE(pasta, base.path() + QStringLiteral("/QUENDRAL/"));
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
        // The mask drops the file type bits from st_mode. What remains must be access for the
        // owner alone.
        QCOMPARE(st.st_mode & 0777, 0700u);
        // The second call finds the folder already there and must accept its own earlier work.
        QCOMPARE(PastaTemporaria(), pasta);
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }

    // A folder another user could have planted or may enter is never used: a fresh
    // private one takes its place, the same for the whole run.
    void pastaTemporariaRecusada_data()
    {
        // The column has two uses: an octal text is the mode given to the folder, while a word
        // picks one of the special setups.
        QTest::addColumn<QString>("caso");
        QTest::newRow("0755") << "0755";
        QTest::newRow("0777") << "0777";
        QTest::newRow("0770") << "0770";
        QTest::newRow("link to a private folder") << "link";
        QTest::newRow("link to nowhere") << "dangling";
        QTest::newRow("a file") << "file";
        // Only root can give a folder to another user, so this row exists only when the test runs
        // as root.
        if (::geteuid() == 0)
            QTest::newRow("another owner") << "owner";
    }
    void pastaTemporariaRecusada()
    {
        QFETCH(QString, caso);
        QTemporaryDir base, alvo;
        const QString usual = base.path() + QStringLiteral("/QUENDRAL");
        const QByteArray u = QFile::encodeName(usual);
        if (caso == QLatin1String("link")) {
            // The link's target is private and owned by the current user, so nothing but the link
            // itself can be the reason for refusal.
            QVERIFY(::chmod(QFile::encodeName(alvo.path()).constData(), 0700) == 0);
            QVERIFY(QFile::link(alvo.path(), usual));
        } else if (caso == QLatin1String("dangling")) {
            QVERIFY(QFile::link(alvo.path() + QStringLiteral("/none"), usual));
        } else if (caso == QLatin1String("file")) {
            QFile f(usual);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            // The mode is set by a separate chmod because mkdir filters its mode through the
            // umask: with 022, asking for 0777 would give 0755 and two rows would test the same
            // thing. In the owner case the mode stays 0700, so only the owner is wrong.
            QVERIFY(::mkdir(u.constData(), 0700) == 0);
            if (caso == QLatin1String("owner"))
                QVERIFY(::chown(u.constData(), 65534, 65534) == 0);
            else
                QVERIFY(::chmod(u.constData(), caso.toUInt(nullptr, 8)) == 0);
        }
        // What another user would have planted there.
        if (QFileInfo(usual).isDir() && !QFileInfo(usual).isSymLink())
            QVERIFY(QFile::copy(QStringLiteral("/dev/null"), usual + QStringLiteral("/PORT.INI")));

        qputenv("TMPDIR", base.path().toLocal8Bit());
        const QString pasta = PastaTemporaria();
        // A slash after the usual name would mean the refused folder was used. The replacement is
        // a sibling whose name continues with a dash, and it must lie under this row's own base,
        // so a folder handed out for an earlier row does not pass.
        QVERIFY2(!pasta.startsWith(usual + u'/'), qPrintable(pasta));
        QVERIFY(pasta.startsWith(usual + u'-'));
        QVERIFY(pasta.endsWith(u'/'));
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(pasta).constData(), &st), 0);
        // The replacement is held to the conditions the usual folder failed: a directory, owned by
        // the effective user, with mode 0700.
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(st.st_mode & 0777, 0700u);
        // The unfit folder is still in place, so a second call must return the replacement already
        // made and not create another.
        QCOMPARE(PastaTemporaria(), pasta);

        // Storing a port writes into the fresh folder, never through the link.
        QSerialPort porta;
        QVERIFY(GravaConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI")));
        QVERIFY(QFile::exists(pasta + QStringLiteral("PORT.INI")));
        // Matters in the row that links to alvo; in the other rows nothing points there.
        QVERIFY(!QFile::exists(alvo.path() + QStringLiteral("/PORT.INI")));
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }

    void tcpConectaSemTravar()
    {
        QTcpServer servidor;
        // Without a port argument the system picks a free one, which is then read back from the
        // server.
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        ServicosGravados s;
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        // The field is a signed 16-bit number, so high ports turn negative: 50000 is stored as
        // -15536. The connection works only if the value is read back as unsigned.
        p.balancaIpPorta = static_cast<std::int16_t>(servidor.serverPort());
        QTcpSocket cliente;

        // The 10 ms timer can fire only while the event loop runs, so its count shows whether the
        // waits below block the thread.
        int batidas = 0;
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
        relogio.start(10);
        QElapsedTimer tempo;
        tempo.start();
        // For a socket, false here is not a failure: no message is recorded, and the check on the
        // next line finds the connection established.
        QVERIFY(!AbrePortaPeriferico(&cliente, p, s.servicos));
        QVERIFY(VerificaConexaoBalanca(&cliente, s.servicos));
        // The 250 ms and 2 x 300 ms waits took their time and the event loop kept running.
        QVERIFY(tempo.elapsed() >= 840);
        // About 85 ticks fit into 850 ms. Asking for 20 leaves room for a loaded machine, while a
        // blocked loop would give almost none.
        QVERIFY2(batidas >= 20, qPrintable(QString::number(batidas)));
        QVERIFY(s.mensagens.isEmpty());
        QTRY_VERIFY(servidor.hasPendingConnections());

        FechaPortaPeriferico(&cliente);
        QCOMPARE(cliente.state(), QAbstractSocket::UnconnectedState);
    }

    void tcpSemServidor()
    {
        // Listening briefly and closing again yields a port number that nobody serves, so the
        // connection is refused.
        quint16 fechada = 0;
        {
            QTcpServer temporario;
            QVERIFY(temporario.listen(QHostAddress::LocalHost));
            fechada = temporario.serverPort();
        }
        ServicosGravados s;
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = static_cast<std::int16_t>(fechada);
        QTcpSocket cliente;
        QVERIFY(!AbrePortaPeriferico(&cliente, p, s.servicos));
        QVERIFY(!VerificaConexaoBalanca(&cliente, s.servicos));
        // Opening and checking together must warn once, not once per call.
        QCOMPARE(s.mensagens.size(), 1);
        // The warning must show the port as unsigned, even when the 16-bit field holds it as a
        // negative number.
        QCOMPARE(s.mensagens[0].texto, avisoPorta(QStringLiteral("127.0.0.1:%1").arg(fechada)));
    }

    // The scale on COM7, the station configured for COM3: COM3, then COM1 to COM6 are
    // probed in silence, COM7 answers, the server is told COM7 and the port stays there.
    void deteccaoAchaCom7()
    {
        // Holds the six silent pseudo-terminals until the test ends, so their devices stay
        // available throughout the probing.
        std::vector<std::unique_ptr<PtyPar>> mudas;
        for (int n = 1; n <= 6; ++n) {
            mudas.push_back(std::make_unique<PtyPar>());
            SerialDeviceMap::instance().set(QStringLiteral("COM%1").arg(n), mudas.back()->escravo());
        }
        Simulador balanca({"--pty", "--rate", "50"});
        QVERIFY(balanca.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM7"), balanca.pty());

        ServicosGravados s;
        TParametrizacaoPeriferico p = serial(QStringLiteral("COM3"));
        p.detectar_porta_serial = 1;
        p.id_parametro_balanca_item = 42.0;
        QSerialPort porta;
        // Detection reads from this same port object. The counter stands for the program's regular
        // reader, which must not be woken by bytes that arrive during probing.
        int lidosPorOutros = 0;
        connect(&porta, &QSerialPort::readyRead, [&] { ++lidosPorOutros; });
        QVERIFY(AbrePortaPeriferico(&porta, p, s.servicos));
        DetectaPortaBalanca(p, porta, s.servicos);

        // COM3 appears twice: first as the configured port, then again in its place in the sweep,
        // which does not skip it.
        QCOMPARE(s.portasTestadas,
                 (QStringList{"COM3", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7"}));
        QCOMPARE(s.portasGravadas.size(), 1);
        QCOMPARE(s.portasGravadas[0].first, QVariant(42.0));
        QCOMPARE(s.portasGravadas[0].second, QStringLiteral("COM7"));
        QVERIFY(s.mensagens.isEmpty());
        QVERIFY(porta.isOpen());
        QCOMPARE(nomeDispositivo(porta), QStringLiteral("COM7"));
        // The found name goes to the server and the open port, while the caller's parameters keep
        // the configured one.
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM3"));
        QCOMPARE(lidosPorOutros, 0);
    }

    void deteccaoComAPortaConfiguradaNaoGrava()
    {
        Simulador balanca({"--pty", "--rate", "50"});
        QVERIFY(balanca.iniciado());
        SerialDeviceMap::instance().set(QStringLiteral("COM7"), balanca.pty());
        ServicosGravados s;
        TParametrizacaoPeriferico p = serial(QStringLiteral("COM7"));
        p.detectar_porta_serial = 1;
        QSerialPort porta;
        QVERIFY(AbrePortaPeriferico(&porta, p, s.servicos));
        DetectaPortaBalanca(p, porta, s.servicos);
        // The configured port answers at the first try, so there is no sweep, and with the name
        // already right there is nothing to store.
        QCOMPARE(s.portasTestadas, QStringList{"COM7"});
        QVERIFY(s.portasGravadas.isEmpty());
        QVERIFY(porta.isOpen());
    }

    void deteccaoSemBalanca()
    {
        PtyPar muda;
        SerialDeviceMap::instance().set(QStringLiteral("COM1"), muda.escravo());
        ServicosGravados s;
        TParametrizacaoPeriferico p = serial(QStringLiteral("COM1"));
        p.detectar_porta_serial = 1;
        QSerialPort porta;
        AbrePortaPeriferico(&porta, p, s.servicos);
        DetectaPortaBalanca(p, porta, s.servicos);
        // The configured COM1 is tried once, then the sweep starts at COM1 again and goes through
        // 20 names, which makes 21.
        QCOMPARE(s.portasTestadas.size(), 21);
        QVERIFY(s.portasGravadas.isEmpty());
        QCOMPARE(s.mensagens.size(), 1);
        // A failed search uses a different kind of message from the CaixaAviso shown for a port
        // that cannot be opened.
        QCOMPARE(s.mensagens[0].tipo, MensagemBalanca::Tipo::DialogoAviso);
        QCOMPARE(s.mensagens[0].texto,
                 QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                                "ligada e conectada na Estação de Trabalho!!"));

        // Not asked for: nothing probed.
        s.portasTestadas.clear();
        // The flag alone decides: with the same parameters and port, 0 must end the call before
        // the first probe.
        p.detectar_porta_serial = 0;
        DetectaPortaBalanca(p, porta, s.servicos);
        QVERIFY(s.portasTestadas.isEmpty());
    }

    // Storing goes through the server routine the data layer installs; without it
    // the detection says so instead of pretending.
    void gravarSemRotinaInstaladaEErro()
    {
        // No routine is assigned to this object, so storing a real name has nothing to call and
        // must throw.
        ScaleServices semRotina;
        TParametrizacaoPeriferico p;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, GravaPortaDetectada(p, QStringLiteral("COM7"), semRotina));
        // Uses the same empty services and must not throw, so the blank check has to come before
        // the routine is needed.
        GravaPortaDetectada(p, QStringLiteral("   "), semRotina); // blank names are ignored
    }
};

// Runs without a GUI but still creates a core application, whose event loop the timers, sockets
// and serial ports need. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestePortas)
#include "tst_portas.moc"
