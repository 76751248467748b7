// tulka-balanca-tecnico: what a technician needs at a workstation's scale. It shows
// the scale parameters stored for the workstation, the serial ports of the machine,
// optionally finds the port the scale answers on (and stores it), then prints each
// reading live as the weighing windows interpret it.

#include "Apresentacao.h"
#include "Conexao.h"
#include "Monitor.h"
#include "PortasCandidatas.h"
#include "Sinais.h"

#include "Database.h"
#include "DbError.h"
#include "DeteccaoPorta.h"
#include "PortaPeriferico.h"
#include "PortaSerial.h"
#include "ScaleServices.h"
#include "ScaleWiring.h"
#include "SerialDeviceMap.h"
#include "U_TULKA.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace tulka;
using namespace tulka::tecnico;

namespace {

// Continues the Saida statuses, which end at 5. It covers exceptions other than DbError and a
// failure to install the signal handlers.
constexpr int kSaidaErro = 6;

// Writes to stderr, so readings on stdout can be redirected without the messages, and hands the
// status back so that main can report and return in one statement.
int falha(int codigo, const QString& mensagem)
{
    std::fprintf(stderr, "tulka-balanca-tecnico: %s\n", qPrintable(mensagem));
    return codigo;
}

QString textoAjuda()
{
    return QStringLiteral(
        "Mostra a parametrização de balança gravada para uma estação de trabalho, lista as portas\n"
        "seriais desta máquina, opcionalmente procura a porta em que a balança responde (--detect:\n"
        "COM1 a COM20; a porta encontrada é gravada para a estação) e então mostra cada leitura como as\n"
        "janelas de pesagem a interpretam: hora, peso como aparece na tela, o número, estável ou\n"
        "instável, e o quadro recebido. Ctrl-C, --count ou --seconds encerram as leituras.\n\n"
        "O banco de dados vem das opções ou das variáveis PG* de sempre (PGHOST, PGPORT, PGDATABASE,\n"
        "PGUSER); a senha só de ~/.pgpass ou PGPASSFILE. Os nomes COMn levam a /dev/ttyS(n-1), salvo\n"
        "quando TULKA_SERIAL_MAP diz outra coisa (\"COM1=/dev/ttyUSB0;COM2=/dev/ttyS1\").\n\n"
        "Código de saída: 0 concluído; 1 opção inválida; 2 erro do banco de dados; 3 estação sem\n"
        "parametrização de balança; 4 a porta ou a conexão da balança não abriu, ou caiu; 5 nenhuma\n"
        "leitura chegou da balança; 6 erro inesperado.");
}

// As filled by enderecoTcp: host without IPv6 brackets, porta from 1 to 65535.
struct Endereco
{
    QString host;
    quint16 porta = 0;
};

// Splits at the last colon, so an IPv6 host keeps its own colons: "[::1]:4001" gives host "::1"
// and port 4001. Returns nullopt when the host is empty or the port is absent, not a number, zero
// or above 65535.
std::optional<Endereco> enderecoTcp(const QString& texto)
{
    const qsizetype doisPontos = texto.lastIndexOf(u':');
    // Covers both no colon at all (-1) and nothing before it (0).
    if (doisPontos <= 0)
        return std::nullopt;
    bool ok = false;
    const uint porta = texto.mid(doisPontos + 1).toUInt(&ok);
    if (!ok || porta == 0 || porta > 65535)
        return std::nullopt;
    QString host = texto.left(doisPontos);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    return Endereco{host, quint16(porta)};
}

// Why a stored serial port may not open, in words a technician can act on.
QString dicaPorta(const QString& porta)
{
    QString dica;
    // Only a name that is neither COMn nor an absolute path gets the hint, for example "ttyUSB0".
    // For the others the result is empty and the caller's message ends at the port's name.
    if (SerialDeviceMap::numeroCom(porta) == 0 && !porta.startsWith(u'/'))
        dica = QStringLiteral(
            "\nGrave na parametrização o caminho do dispositivo (ex.: /dev/ttyUSB0) ou um nome COMn "
            "apontado para ele com TULKA_SERIAL_MAP (ex.: COM1=/dev/ttyUSB0).");
    return dica;
}

} // namespace

// Runs in a fixed order: options are checked before the database is touched, the stored parameters
// are printed before a bench option replaces them, the ports are listed before one is opened, and
// readings come last. Each early return carries the exit status promised in textoAjuda.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tulka-balanca-tecnico"));
    QTextStream saida(stdout);

    QCommandLineParser cli;
    cli.setApplicationDescription(textoAjuda());
    cli.addHelpOption();
    // The machine's own name is both shown in the help and used as the default value, so the
    // option can be left out at the workstation itself.
    const QCommandLineOption oEstacao(
        {QStringLiteral("s"), QStringLiteral("station")},
        QStringLiteral("Nome da estação de trabalho (padrão: o desta, %1).").arg(NomeEstacao()),
        QStringLiteral("nome"), NomeEstacao());
    const QCommandLineOption oEmpresa({QStringLiteral("c"), QStringLiteral("company")},
                                      QStringLiteral("Código da empresa (padrão 1)."),
                                      QStringLiteral("código"), QStringLiteral("1"));
    const QCommandLineOption oItem(QStringLiteral("item"),
                                   QStringLiteral("Item de balança (padrão 0: a balança padrão da estação)."),
                                   QStringLiteral("id"), QStringLiteral("0"));
    const QCommandLineOption oHost({QStringLiteral("H"), QStringLiteral("host")},
                                   QStringLiteral("Servidor do banco de dados, ou pasta do socket."),
                                   QStringLiteral("host"));
    const QCommandLineOption oDbPort(QStringLiteral("db-port"),
                                     QStringLiteral("Porta do servidor do banco de dados."),
                                     QStringLiteral("porta"));
    const QCommandLineOption oBanco({QStringLiteral("d"), QStringLiteral("dbname")},
                                    QStringLiteral("Nome do banco de dados."), QStringLiteral("nome"));
    const QCommandLineOption oUsuario({QStringLiteral("U"), QStringLiteral("user")},
                                      QStringLiteral("Usuário do banco de dados."),
                                      QStringLiteral("usuário"));
    const QCommandLineOption oPorta(QStringLiteral("port"),
                                    QStringLiteral("Teste de bancada: lê a balança neste dispositivo serial "
                                                   "(COMn ou caminho) em vez do parametrizado."),
                                    QStringLiteral("dispositivo"));
    const QCommandLineOption oTcp(
        QStringLiteral("tcp"),
        QStringLiteral("Teste de bancada: lê a balança por este conversor de rede em "
                       "vez da conexão parametrizada."),
        QStringLiteral("host:porta"));
    const QCommandLineOption oDetecta(
        QStringLiteral("detect"), QStringLiteral("Procura a porta serial em que a balança responde e a grava "
                                                 "para a estação."));
    const QCommandLineOption oSemLeitura(
        QStringLiteral("no-read"), QStringLiteral("Mostra parametrização e portas (e detecta) sem ler a "
                                                  "balança."));
    const QCommandLineOption oQuantidade(QStringLiteral("count"),
                                         QStringLiteral("Encerra depois de n leituras."), QStringLiteral("n"),
                                         QStringLiteral("0"));
    const QCommandLineOption oSegundos(QStringLiteral("seconds"),
                                       QStringLiteral("Encerra as leituras depois de s segundos."),
                                       QStringLiteral("s"), QStringLiteral("0"));
    const QCommandLineOption oComs(QStringLiteral("com-count"),
                                   QStringLiteral("Quantos nomes COM listar, a partir de COM1 (padrão 20)."),
                                   QStringLiteral("n"), QStringLiteral("20"));
    cli.addOptions({oEstacao, oEmpresa, oItem, oHost, oDbPort, oBanco, oUsuario, oPorta, oTcp, oDetecta,
                    oSemLeitura, oQuantidade, oSegundos, oComs});
    // process() ends the program itself for --help and for an unknown option; the latter exits
    // with 1, the same value as kSaidaUso.
    cli.process(app);

    if (!cli.positionalArguments().isEmpty())
        return falha(kSaidaUso, QStringLiteral("argumento não esperado: %1 (veja --help)")
                                    .arg(cli.positionalArguments().join(u' ')));
    const QString estacao = cli.value(oEstacao).trimmed();
    if (estacao.isEmpty())
        return falha(kSaidaUso, QStringLiteral("informe a estação de trabalho com --station"));
    bool ok = false;
    const int empresa = cli.value(oEmpresa).toInt(&ok);
    if (!ok || empresa <= 0)
        return falha(kSaidaUso,
                     QStringLiteral("--company espera o código da empresa (número inteiro positivo)"));
    // Zero is accepted, unlike for the company, because it selects the workstation's default
    // scale.
    const int item = cli.value(oItem).toInt(&ok);
    if (!ok || item < 0)
        return falha(kSaidaUso, QStringLiteral("--item espera o número do item da balança"));
    LimitesLeitura limites;
    limites.quantidade = cli.value(oQuantidade).toInt(&ok);
    if (!ok || limites.quantidade < 0)
        return falha(kSaidaUso, QStringLiteral("--count espera um número inteiro de leituras"));
    // Fractions are accepted, such as 2.5; the upper bound is one day. Zero leaves the reading
    // without a time limit.
    limites.segundos = cli.value(oSegundos).toDouble(&ok);
    if (!ok || limites.segundos < 0 || limites.segundos > 86400)
        return falha(kSaidaUso, QStringLiteral("--seconds espera segundos, de 0 a 86400"));
    const int coms = cli.value(oComs).toInt(&ok);
    if (!ok || coms < 0 || coms > 256)
        return falha(kSaidaUso, QStringLiteral("--com-count espera de 0 a 256"));
    if (cli.isSet(oPorta) && cli.isSet(oTcp))
        return falha(kSaidaUso, QStringLiteral("use --port ou --tcp, não os dois"));
    // Stays empty unless --tcp was given and parsed, and so later also tells which bench option is
    // in use.
    std::optional<Endereco> tcp;
    if (cli.isSet(oTcp)) {
        tcp = enderecoTcp(cli.value(oTcp).trimmed());
        if (!tcp)
            return falha(kSaidaUso,
                         QStringLiteral("--tcp espera HOST:PORTA (porta de 1 a 65535), recebido \"%1\"")
                             .arg(cli.value(oTcp)));
    }
    // isSet is also true for --port "", which would otherwise replace the stored port with an
    // empty name.
    if (cli.isSet(oPorta) && cli.value(oPorta).trimmed().isEmpty())
        return falha(kSaidaUso, QStringLiteral("--port espera um dispositivo (COMn ou caminho)"));

    try {
        installScaleServices();
        ScaleServices& servicos = ScaleServices::global();
        // Filled by the wrapper below only when a port is stored. It is read after detection to
        // tell a newly stored port from one that was already right.
        QString portaGravada;
        // Keeps the installed function before replacing it, so the wrapper can still call it. The
        // port is noted after that call returns; if storing throws, portaGravada stays empty.
        const auto gravaNoServidor = servicos.gravaPortaSerial;
        servicos.gravaPortaSerial = [&](const QVariant& id, const QString& porta) {
            gravaNoServidor(id, porta);
            portaGravada = porta;
        };
        // Shows each port as detection tries it, with the device its name leads to. Qt::endl
        // flushes, so the line appears while the test is still running.
        servicos.aoTestarPorta = [&](const QString& nome) {
            saida << QStringLiteral("  testando %1 (%2)")
                         .arg(nome, SerialDeviceMap::instance().systemLocation(nome))
                  << Qt::endl;
        };

        QString erro;
        // Declared before db, which receives its raw handle: locals are destroyed in reverse
        // order, so the connection outlives the object using it.
        const Conexao conexao = abreConexao(
            {cli.value(oHost), cli.value(oDbPort), cli.value(oBanco), cli.value(oUsuario)}, &erro);
        if (!conexao)
            return falha(kSaidaBanco,
                         QStringLiteral("não foi possível conectar ao banco de dados: %1").arg(erro));
        Database db(QStringLiteral("Data_Base"));
        db.attachHandle(conexao.get());

        // The result is usable even when nothing is stored for the workstation. Parametrizado is
        // then false and the other fields hold the defaults that are printed below.
        TParametrizacaoPeriferico p = carregaParametrizacao(empresa, estacao, item);
        const QString titulo = QStringLiteral("Estação \"%1\", empresa %2%3")
                                   .arg(estacao, QString::number(empresa),
                                        item ? QStringLiteral(", item %1").arg(item) : QString());
        // The defaults go to stdout before the failure goes to stderr, so the technician sees what
        // the weighing windows would work with.
        if (!p.Parametrizado) {
            saida << titulo << Qt::endl
                  << QStringLiteral("Valores padrão (os que as janelas de pesagem usam sem parametrização):")
                  << Qt::endl
                  << descreveParametros(p) << Qt::endl;
            return falha(
                kSaidaSemParametros,
                QStringLiteral("nenhuma parametrização de balança para a estação \"%1\" na empresa %2%3. "
                               "Confira o nome da estação (--station) e a empresa (--company).")
                    .arg(estacao, QString::number(empresa),
                         item ? QStringLiteral(" (item %1)").arg(item) : QString()));
        }
        saida << titulo << Qt::endl
              << QStringLiteral("Parametrização da balança:") << Qt::endl
              << descreveParametros(p) << Qt::endl;
        for (const QString& aviso : avisosParametros(p))
            saida << aviso << Qt::endl;

        // The bench options change p in memory, after the stored values were printed. Only the
        // connection is replaced; framing, speed and the rest stay as stored for the station.
        if (cli.isSet(oPorta)) {
            p.balancaComunicacao = QStringLiteral("S");
            p.PortaComunicacao = cli.value(oPorta).trimmed();
            saida << QStringLiteral("Teste de bancada: porta serial %1").arg(p.PortaComunicacao) << Qt::endl;
        } else if (tcp) {
            p.balancaComunicacao = QStringLiteral("I");
            p.balancaIP = tcp->host;
            // The stored field is 16 bits wide; portaTcp() reads it back unsigned.
            p.balancaIpPorta = static_cast<std::int16_t>(tcp->porta);
            saida
                << QStringLiteral("Teste de bancada: conversor de rede %1:%2").arg(tcp->host).arg(tcp->porta)
                << Qt::endl;
        }
        // Must follow the bench options, which may have changed the kind of connection. Whatever
        // is not "I" is handled as a serial port from here on.
        const bool porRede = p.balancaComunicacao == QLatin1String("I");

        // Listing the ports tries to open them, so it comes before this process opens the scale's
        // port; otherwise that port could show as taken. For a network scale no serial name is
        // passed along.
        saida << Qt::endl
              << descrevePortas(portasCom(coms), portasDoSistema(coms),
                                porRede ? QString() : p.PortaComunicacao)
              << Qt::endl
              << Qt::endl;

        // Checked only here because the kind of connection may come from the database. The
        // parameters and the port list have already been printed by then.
        if (cli.isSet(oDetecta) && porRede)
            return falha(kSaidaUso,
                         QStringLiteral("a detecção de porta vale só para balança em porta serial; "
                                        "esta usa o conversor de rede %1:%2")
                             .arg(p.balancaIP)
                             .arg(p.portaTcp()));
        // Ends before any scale connection is opened. With --detect the run has to go on, since
        // detection needs the port object, and --no-read is looked at again afterwards.
        if (cli.isSet(oSemLeitura) && !cli.isSet(oDetecta))
            return kSaidaOk;

        // Both devices live until the try block ends, though only one is opened. dispositivo
        // points at the chosen one without owning it.
        QSerialPort porta;
        porta.setObjectName(QStringLiteral("ComPort"));
        QTcpSocket cliente;
        QIODevice* dispositivo = nullptr;
        QString onde;
        if (porRede) {
            onde = QStringLiteral("%1:%2").arg(p.balancaIP).arg(p.portaTcp());
            if (p.balancaIP.trimmed().isEmpty())
                return falha(
                    kSaidaPorta,
                    QStringLiteral("a balança usa conversor de rede, mas nenhum IP está parametrizado"));
            // Whether the connection succeeded is decided by the check that follows, not by this
            // call; the reason for a failure is taken from the socket.
            AbrePortaPeriferico(&cliente, p);
            if (!VerificaConexaoBalanca(&cliente))
                return falha(kSaidaPorta, QStringLiteral("não foi possível conectar à balança em %1: %2")
                                              .arg(onde, cliente.errorString()));
            dispositivo = &cliente;
        } else {
            // This warning and the next do not stop the run. The scale can be read here even
            // though the weighing windows would not open it with these settings.
            if (p.balancaComunicacao != QLatin1String("S"))
                saida << QStringLiteral(
                             "Aviso: comunicação \"%1\" não é S nem I; as janelas de pesagem não abrem "
                             "esta balança. Lendo pela porta serial mesmo assim.")
                             .arg(p.balancaComunicacao)
                      << Qt::endl;
            if (p.TerminalSemPortaSerial == 1)
                saida << QStringLiteral(
                             "Aviso: a estação está marcada \"sem porta serial\"; as janelas de pesagem "
                             "não abrem esta balança.")
                      << Qt::endl;
            // With --detect an empty port is no obstacle, because detection may supply one.
            if (p.PortaComunicacao.isEmpty() && !cli.isSet(oDetecta))
                return falha(kSaidaPorta,
                             QStringLiteral("nenhuma porta serial parametrizada (use --detect ou --port)"));
            // Tried even when detecting. Without detection, failure shows up only at the isOpen()
            // test further down, where the message can name both the port and its device.
            AbrePortaPeriferico(&porta, p);
            if (cli.isSet(oDetecta)) {
                // Detection is switched on in a copy, so it runs even if the station's stored
                // setting has it off, and p keeps the stored value.
                TParametrizacaoPeriferico paraDetectar = p;
                paraDetectar.detectar_porta_serial = 1;
                saida << QStringLiteral("Procurando a balança:") << Qt::endl;
                DetectaPortaBalanca(paraDetectar, porta);
                // An open port is the sign of success: detection works on this same object, and
                // the readings later continue through it.
                if (!porta.isOpen())
                    return falha(kSaidaPorta, QStringLiteral("a balança não respondeu em nenhuma porta"));
                // Filled means the wrapper saw a port being stored, such as COM5 replacing COM3.
                // Empty means the scale answered and nothing had to be written.
                if (!portaGravada.isEmpty())
                    saida << QStringLiteral(
                                 "Balança encontrada em %1; porta gravada na parametrização (item %2).")
                                 .arg(portaGravada)
                                 .arg(p.id_parametro_balanca_item.toDouble())
                          << Qt::endl;
                else
                    saida << QStringLiteral("Balança encontrada em %1 (porta já parametrizada).")
                                 .arg(nomeDispositivo(porta))
                          << Qt::endl;
            }
            // Taken from the port object and not from p, because detection may have opened a
            // different port than the one p still names. The device path is added in parentheses
            // only when it differs from the name.
            onde = nomeDispositivo(porta);
            const QString caminho = SerialDeviceMap::instance().systemLocation(onde);
            if (caminho != onde)
                onde += QStringLiteral(" (%1)").arg(caminho);
            if (!porta.isOpen())
                return falha(kSaidaPorta, QStringLiteral("não foi possível abrir a porta serial %1%2")
                                              .arg(onde, dicaPorta(p.PortaComunicacao)));
            dispositivo = &porta;
        }
        // Reached with --no-read only when --detect was given as well: the port has been found and
        // is closed without reading.
        if (cli.isSet(oSemLeitura)) {
            FechaPortaPeriferico(dispositivo);
            return kSaidaOk;
        }

        // Installed just before the readings. Nothing in main handles Ctrl-C earlier, so during
        // the listing or the detection it still ends the process at once.
        if (!encerraLacoComSinais(app))
            return falha(kSaidaErro, QStringLiteral("não foi possível tratar Ctrl-C"));
        saida << QStringLiteral("Leituras da balança em %1 (Ctrl-C encerra):").arg(onde) << Qt::endl;
        int codigo = kSaidaOk;
        {
            // The inner block destroys the monitor, which works on the device, before the device
            // is closed below.
            MonitorBalanca monitor(p, dispositivo, saida);
            codigo = monitor.executa(limites);
        }
        FechaPortaPeriferico(dispositivo);
        return codigo;
    } catch (const DbError& e) {
        // This handler stands before the general one so that a database failure at any step,
        // including storing a detected port, exits with 2 and not 6.
        return falha(kSaidaBanco, QStringLiteral("erro do banco de dados: %1").arg(e.fullText()));
    } catch (const std::exception& e) {
        return falha(kSaidaErro, QStringLiteral("erro: %1").arg(QString::fromUtf8(e.what())));
    }
}
