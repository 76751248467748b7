// tulka-scale-simulator: a road scale on a pseudo-terminal or a TCP port, speaking the
// frames of the scale models the receiving module reads.

#include "Quadros.h"
#include "Saidas.h"
#include "Simulacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The signal handler writes to end 1 and the event loop watches end 0. The pair is global because
// a handler receives nothing but the signal number.
int g_sinal[2] = {-1, -1};

// A handler may call only async-signal-safe functions. write is one of them and Qt's quit is not,
// so this just wakes the loop, whatever the byte's value.
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_sinal[1], &c, 1);
}

// SIGINT and SIGTERM end the event loop, so outputs are closed and links removed.
bool instalaSinais(QCoreApplication& app)
{
    // The pair has to exist before the handlers are installed, or an early signal would write to
    // descriptor -1 and be lost.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sinal) != 0)
        return false;
    auto* notificador = new QSocketNotifier(g_sinal[0], QSocketNotifier::Read, &app);
    QObject::connect(notificador, &QSocketNotifier::activated, &app, [&app] {
        char c;
        // The byte must be taken out, or the notifier would keep firing for the same signal.
        [[maybe_unused]] const ssize_t n = ::read(g_sinal[0], &c, 1);
        app.quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    // System calls interrupted by the signal resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &sa, nullptr) == 0 && ::sigaction(SIGTERM, &sa, nullptr) == 0;
}

// The examples come from the real quadro and parametrosDoModelo, so the help follows any change to
// the layouts.
QString textoAjuda()
{
    using namespace tulka::simulador;
    QString t = QStringLiteral(
        "Simulates a road scale for the cattle-receiving module: it sends the frames of a scale model\n"
        "on a pseudo-terminal it creates (open the printed /dev/pts path, or the --link, as the serial\n"
        "port) and/or on a TCP port (the scale behind a network converter).\n\n"
        "The weight moves from --start-weight towards --weight for --motion-ms (with --noise, flagged\n"
        "unstable), then stays on --weight, flagged stable. --cycle-ms starts a new weighing every so\n"
        "often (the g-seq model then sends the next sequence number; it sends only settled weighings).\n\n"
        "Frames (%XX is the byte of that hex code: %02 STX, %03 ETX, %0D CR, %0A LF) and the scale\n"
        "parameters that read them:\n");
    // A new model has to be added to this list by hand to show up in the help.
    for (Modelo m :
         {Modelo::Toledo, Modelo::Lider, Modelo::Generico, Modelo::GenericoSequencia, Modelo::Protocolo2}) {
        Leitura l;
        // The other fields keep their defaults: stable, no decimals, sequence 1. The g-seq example
        // is therefore "0001 001234%0D%0A".
        l.unidades = 1234;
        // The characters passed in stay readable in addition to letters and digits; control bytes
        // become %XX, so STX shows as %02.
        QString exemplo = QString::fromLatin1(quadro(m, l).toPercentEncoding(" ,.[]-"));
        t += QStringLiteral("  %1  e.g. %2\n      %3\n")
                 .arg(nomeDoModelo(m), -6)
                 .arg(exemplo, parametrosDoModelo(m));
    }
    // Words are counted from 0, so 2 to 3 picks "TAMANHO_QUADRO=15 DIGITO_VERIFICADOR=1".
    t += QStringLiteral("  toledo --check-byte adds the check byte after the CR; read it with %1\n")
             .arg(parametrosDoModelo(Modelo::Toledo, true).section(u' ', 2, 3));
    t += QStringLiteral(
        "\nOn start it prints one line per output (\"PTY /dev/pts/N\", \"TCP 127.0.0.1:PORT\"),\n"
        "then \"READY\". SIGINT or SIGTERM stop it cleanly.");
    return t;
}

} // namespace

// The run has three stages: check all scenario options, open the outputs and announce them, then
// send frames from a timer until a signal, the count or a weight that does not fit ends the loop.
// Bad options, failed outputs and an unfit weight all exit with 2.
int main(int argc, char** argv)
{
    using namespace tulka::simulador;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tulka-scale-simulator"));

    QCommandLineParser cli;
    cli.setApplicationDescription(textoAjuda());
    cli.addHelpOption();
    const QCommandLineOption oModelo(
        {QStringLiteral("m"), QStringLiteral("model")},
        QStringLiteral("Frame layout: toledo, lider, g, g-seq or p2 (default toledo)."),
        QStringLiteral("model"), QStringLiteral("toledo"));
    const QCommandLineOption oPeso({QStringLiteral("w"), QStringLiteral("weight")},
                                   QStringLiteral("Settled weight, in the scale's unit (default 12340)."),
                                   QStringLiteral("weight"), QStringLiteral("12340"));
    const QCommandLineOption oInicial(QStringLiteral("start-weight"),
                                      QStringLiteral("Weight the motion starts from (default 0)."),
                                      QStringLiteral("weight"), QStringLiteral("0"));
    const QCommandLineOption oDecimais(QStringLiteral("decimals"),
                                       QStringLiteral("Decimal places carried by the frame (default 0)."),
                                       QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption oRuido(
        QStringLiteral("noise"),
        QStringLiteral("Random swing (+/-) of the weight while in motion (default 0)."),
        QStringLiteral("weight"), QStringLiteral("0"));
    const QCommandLineOption oMovimento(
        QStringLiteral("motion-ms"), QStringLiteral("Time in motion before the weight settles (default 0)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption oCiclo(
        QStringLiteral("cycle-ms"),
        QStringLiteral("Start a new weighing this often (default 0: one weighing)."), QStringLiteral("ms"),
        QStringLiteral("0"));
    const QCommandLineOption oTaxa({QStringLiteral("r"), QStringLiteral("rate")},
                                   QStringLiteral("Frames per second, 0.1 to 1000 (default 10)."),
                                   QStringLiteral("frames/s"), QStringLiteral("10"));
    const QCommandLineOption oQuantos(QStringLiteral("count"),
                                      QStringLiteral("Stop after this many frames (default 0: never)."),
                                      QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption oContador(QStringLiteral("counter"),
                                       QStringLiteral("Each frame one unit heavier than the one before (from "
                                                      "--start-weight), to check that no frame is lost."));
    const QCommandLineOption oDigito(QStringLiteral("check-byte"),
                                     QStringLiteral("toledo: send the check byte after the CR."));
    const QCommandLineOption oPty(QStringLiteral("pty"), QStringLiteral("Send on a new pseudo-terminal."));
    const QCommandLineOption oLink(QStringLiteral("link"),
                                   QStringLiteral("With --pty: also create a symbolic link at this path."),
                                   QStringLiteral("path"));
    const QCommandLineOption oTcp(QStringLiteral("tcp"),
                                  QStringLiteral("Send to the clients of this TCP port (0: any free port)."),
                                  QStringLiteral("port"));
    const QCommandLineOption oEndereco(QStringLiteral("listen"),
                                       QStringLiteral("Address the TCP port listens on (default 127.0.0.1)."),
                                       QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption oSemente(QStringLiteral("seed"),
                                      QStringLiteral("Seed of the noise (default 1)."), QStringLiteral("n"),
                                      QStringLiteral("1"));
    cli.addOptions({oModelo, oPeso, oInicial, oDecimais, oRuido, oMovimento, oCiclo, oTaxa, oQuantos,
                    oContador, oDigito, oPty, oLink, oTcp, oEndereco, oSemente});
    cli.process(app);

    QTextStream err(stderr);
    // Returning the exit status lets each check report and leave main in a single statement.
    auto falha = [&](const QString& m) {
        err << "tulka-scale-simulator: " << m << '\n';
        return 2;
    };
    auto numero = [&](const QCommandLineOption& o, double minimo, double maximo, double& v) {
        bool ok = false;
        v = cli.value(o).toDouble(&ok);
        return ok && v >= minimo && v <= maximo;
    };

    const auto modelo = modeloDoNome(cli.value(oModelo));
    if (!modelo)
        return falha(
            QStringLiteral("unknown model \"%1\" (toledo, lider, g, g-seq, p2)").arg(cli.value(oModelo)));
    Cenario c;
    double decimais = 0, movimento = 0, ciclo = 0, taxa = 0, quantos = 0, semente = 0;
    if (!numero(oPeso, -1e9, 1e9, c.peso) || !numero(oInicial, -1e9, 1e9, c.pesoInicial) ||
        !numero(oRuido, 0, 1e9, c.ruido))
        return falha(QStringLiteral("--weight, --start-weight and --noise take numbers"));
    if (!numero(oDecimais, 0, 6, decimais))
        return falha(QStringLiteral("--decimals takes 0 to 6"));
    if (!numero(oMovimento, 0, 1e9, movimento) || !numero(oCiclo, 0, 1e9, ciclo))
        return falha(QStringLiteral("--motion-ms and --cycle-ms take milliseconds"));
    if (!numero(oTaxa, 0.1, 1000, taxa))
        return falha(QStringLiteral("--rate takes 0.1 to 1000 frames per second"));
    // The limits used in these checks keep the later casts in range: 1e9 fits an int, 4e9 an
    // unsigned int, and 1e15 is still exact in a double.
    if (!numero(oQuantos, 0, 1e15, quantos) || !numero(oSemente, 0, 4e9, semente))
        return falha(QStringLiteral("--count and --seed take whole numbers"));
    c.decimais = int(decimais);
    c.movimentoMs = int(movimento);
    c.cicloMs = int(ciclo);
    c.contador = cli.isSet(oContador);
    const bool digito = cli.isSet(oDigito);
    if (digito && *modelo != Modelo::Toledo)
        return falha(QStringLiteral("--check-byte goes with --model toledo"));
    {
        // The weights the scenario can reach must fit the frame: a clipped weight would
        // be a wrong reading, not a test of one.
        const double escala = std::pow(10.0, c.decimais);
        const long long quantidade = (long long)quantos;
        QList<double> extremos = {c.peso, c.pesoInicial};
        // Noise can carry the weight past either end. From 0 to 12340 with noise 50 the limits
        // tested are 12390 and -50, and the negative one matters because a minus can cost a digit.
        if (c.ruido > 0)
            extremos << std::max(c.peso, c.pesoInicial) + c.ruido
                     << std::min(c.peso, c.pesoInicial) - c.ruido;
        // The last counted frame is count - 1 units above the start. Dividing by the scale brings
        // that back to weight: start 10, one decimal and 11 frames end at 11.0. Without a count
        // there is no last frame to test, so the sending loop checks each one.
        if (c.contador && quantidade > 0)
            extremos << c.pesoInicial + double(quantidade - 1) / escala;
        for (const double e : std::as_const(extremos))
            if (const QString m = foraDoQuadro(*modelo, std::llround(e * escala), c.decimais); !m.isEmpty())
                return falha(m);
    }
    if (!cli.isSet(oPty) && !cli.isSet(oTcp))
        return falha(QStringLiteral("say where to send: --pty and/or --tcp PORT (see --help)"));
    if (cli.isSet(oLink) && !cli.isSet(oPty))
        return falha(QStringLiteral("--link goes with --pty"));

    // The handlers go in before any output opens, so a signal arriving meanwhile waits in the
    // socket until the event loop runs, and the link is still removed.
    if (!instalaSinais(app))
        return falha(QStringLiteral("cannot install the signal handlers"));

    // The vector owns the outputs. If a later one fails to open, returning destroys the earlier
    // ones, which closes the terminal and removes its link.
    std::vector<std::unique_ptr<Saida>> saidas;
    QString erro;
    if (cli.isSet(oPty)) {
        auto pty = std::make_unique<SaidaPty>();
        if (!pty->abre(cli.value(oLink), &erro))
            return falha(erro);
        saidas.push_back(std::move(pty));
    }
    if (cli.isSet(oTcp)) {
        bool ok = false;
        const uint porta = cli.value(oTcp).toUInt(&ok);
        const QHostAddress endereco(cli.value(oEndereco));
        // Values above 65535 are refused because the quint16 cast below would wrap them onto
        // another port.
        if (!ok || porta > 65535)
            return falha(QStringLiteral("--tcp takes a port number 0 to 65535"));
        if (endereco.isNull())
            return falha(QStringLiteral("--listen takes an IP address"));
        auto tcp = std::make_unique<SaidaTcp>();
        if (!tcp->escuta(endereco, quint16(porta), &erro))
            return falha(erro);
        saidas.push_back(std::move(tcp));
    }
    {
        QTextStream out(stdout);
        for (const auto& s : saidas)
            out << s->descricao() << '\n';
        // READY is printed once every output is open, and the flush makes it visible at once to a
        // script waiting on a pipe.
        out << "READY" << Qt::endl;
    }

    // Frame n is due at n / rate seconds, so the rate holds however late a timer fires.
    Simulacao simulacao(c, unsigned(semente));
    const long long limite = (long long)quantos;
    // Kept as a fraction: at 3 frames per second the period is 333.33 ms, and rounding it would
    // make the rate drift.
    const double periodoMs = 1000.0 / taxa;
    long long enviados = 0;
    QElapsedTimer relogio;
    relogio.start();
    QTimer proximo;
    // Each timeout works out the delay to the next frame anew, so a repeating timer would not fit.
    proximo.setSingleShot(true);
    proximo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&proximo, &QTimer::timeout, &app, [&] {
        const long long agora = relogio.elapsed();
        // A late timer is made up for in one go: at 10 frames per second, waking at 350 ms with
        // one frame sent yields those due at 100, 200 and 300 ms.
        while (enviados * periodoMs <= agora && (limite == 0 || enviados < limite)) {
            // The reading is taken at the frame's due time, not at the present one, so the same
            // options and seed give the same frames on a busy machine.
            const Leitura l = simulacao.leitura((long long)(enviados * periodoMs), enviados);
            // Counted before the skip below, because a skipped frame must still use up its slot;
            // otherwise the loop would test the same moment for ever. Skipped slots therefore
            // count towards --count too.
            ++enviados;
            // A sequence-numbered scale sends a weighing once it is done.
            if (*modelo == Modelo::GenericoSequencia && !l.estavel)
                continue;
            // The earlier check covers the limits known at the start; this one catches a counter
            // without --count, which grows until it outruns the field. Returning without
            // restarting the timer stops the sending.
            if (const QString m = foraDoQuadro(*modelo, l.unidades, l.decimais); !m.isEmpty()) {
                err << "tulka-scale-simulator: " << m << ", stopping\n";
                err.flush();
                app.exit(2);
                return;
            }
            const QByteArray q = quadro(*modelo, l, digito);
            for (const auto& s : saidas)
                s->envia(q);
        }
        // The timer is not started again, so nothing more is sent during the wait, while the event
        // loop can still empty the TCP buffers.
        if (limite != 0 && enviados >= limite) {
            // Let the last frames leave before the outputs close.
            QTimer::singleShot(200, &app, &QCoreApplication::quit);
            return;
        }
        // A due time already past gives 0 instead of a negative delay. Cutting to whole
        // milliseconds may wake the timer slightly early; the loop then sends nothing and the rest
        // of the wait is set again.
        proximo.start(int(std::max(0.0, enviados * periodoMs - double(relogio.elapsed()))));
    });
    // Frame 0 is due at once but goes out from the event loop, after app.exec() has started.
    proximo.start(0);

    const int r = app.exec();
    quint64 descartados = 0;
    for (const auto& s : saidas)
        descartados += s->descartados();
    err << "tulka-scale-simulator: " << enviados << " frames, " << descartados << " not delivered\n";
    // Destroying the outputs here closes the connections and removes the link while the
    // application object still exists.
    saidas.clear();
    return r;
}
