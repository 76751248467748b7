// End to end: the scale simulator on a pseudo-terminal, at 20 frames/s, read by the
// weighing windows' pipeline with a 200 ms settling wait. Prints the frames lost or
// out of order and the worst delay the event loop suffered meanwhile.
//
//   bench_scale_e2e [seconds per phase, default 10]

#include "LeitorBalanca.h"
#include "PortaPeriferico.h"
#include "ScaleServices.h"
#include "SerialDeviceMap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTimer>

#include <cstdio>

using namespace tulka;

namespace {

struct Resultado
{
    int lidos = 0, perdidos = 0, foraDeOrdem = 0, primeiro = 0;
    int tomadosAoLimpar = 0; // frames that were still in the port when its buffers were cleared
    long long enviados = 0;
    double piorLatenciaMs = 0;
    double esperaMediaMs = 0;
};

Resultado fase(double segundos, bool estavel)
{
    Resultado r;
    const int taxa = 20;
    r.enviados = (long long)(segundos * taxa);
    QProcess simulador;
    simulador.start(QStringLiteral(TULKA_SCALE_SIMULATOR),
                    {"--pty", "--counter", "--start-weight", "1", "--rate", QString::number(taxa),
                     "--motion-ms", estavel ? "0" : "100000000", "--count", QString::number(r.enviados)});
    QString saida;
    while (!saida.contains(QLatin1String("READY")) && simulador.waitForReadyRead(5000))
        saida += QString::fromLocal8Bit(simulador.readAllStandardOutput());
    const auto pty = QRegularExpression(QStringLiteral("PTY (\\S+)")).match(saida);
    if (!pty.hasMatch()) {
        std::fprintf(stderr, "simulator did not start: %s\n", qPrintable(saida));
        std::exit(1);
    }
    SerialDeviceMap::instance().set(QStringLiteral("COM1"), pty.captured(1));

    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM1");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.Balanca = QStringLiteral("TOLEDO");
    p.TipoRotinaBalanca = QStringLiteral("P");
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.PosicoesInicioEstab = 1;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 6;
    p.UtilizaEstabilizacaoBalancao = 1;
    p.TempoEspera = 200;
    p.MascaraStringPeso = QStringLiteral("###,##0");

    QSerialPort porta;
    LeitorBalanca leitor;
    leitor.setParametros(p);
    QElapsedTimer relogio;
    relogio.start();
    // When each weight arrived, to measure the settling wait actually applied.
    QHash<int, qint64> chegada;
    QObject::connect(&porta, &QSerialPort::readyRead, [&] {
        const QByteArray b = porta.peek(porta.bytesAvailable());
        for (qsizetype i = b.indexOf('\x02'); i >= 0 && i + 8 <= b.size(); i = b.indexOf('\x02', i + 1))
            chegada.insert(b.mid(i + 2, 6).toInt(), relogio.elapsed());
    });
    leitor.setPortaSerial(&porta);
    int ultimo = 0, primeiro = 0;
    double somaEspera = 0;
    QObject::connect(&leitor, &LeitorBalanca::leitura, [&](const LeituraPeso& l) {
        const int peso = int(l.peso);
        if (r.lidos == 0)
            primeiro = peso;
        else if (peso <= ultimo)
            ++r.foraDeOrdem;
        ultimo = std::max(ultimo, peso);
        ++r.lidos;
        // A frame taken in while the buffers were cleared was never seen arriving here.
        if (chegada.contains(peso))
            somaEspera += double(relogio.elapsed() - chegada.value(peso));
        else
            ++r.tomadosAoLimpar;
    });

    // The event loop's delay: how late a 2 ms timer fires.
    QElapsedTimer batida;
    qint64 anterior = -1;
    QTimer pulso;
    pulso.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        const qint64 agora = batida.nsecsElapsed();
        if (anterior >= 0)
            r.piorLatenciaMs = std::max(r.piorLatenciaMs, double(agora - anterior) / 1e6 - 2.0);
        anterior = agora;
    });
    batida.start();
    pulso.start(2);

    AbrePortaPeriferico(&porta, p);
    QEventLoop laco;
    QObject::connect(&simulador, &QProcess::finished, &laco,
                     [&] { QTimer::singleShot(600, &laco, &QEventLoop::quit); });
    laco.exec();
    pulso.stop();
    FechaPortaPeriferico(&porta);
    // Frames between the first and the last read that never came out of the pipeline.
    r.perdidos = r.lidos ? (ultimo - primeiro + 1) - (r.lidos - r.foraDeOrdem) : int(r.enviados);
    r.primeiro = primeiro;
    r.esperaMediaMs = r.lidos > r.tomadosAoLimpar ? somaEspera / (r.lidos - r.tomadosAoLimpar) : 0;
    return r;
}

void relata(const char* nome, const Resultado& r)
{
    std::printf("%s\n  sent %lld, read %d (from frame %d on; earlier ones were sent before the port opened), "
                "lost %d, out of order %d\n  taken in while clearing the buffers %d, mean settling %.1f ms, "
                "worst event-loop delay %.2f ms (target <= 16)\n",
                nome, r.enviados, r.lidos, r.primeiro, r.perdidos, r.foraDeOrdem, r.tomadosAoLimpar,
                r.esperaMediaMs, r.piorLatenciaMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The simulator ending each phase closes the line; that warning is expected here.
    ScaleServices::global().mostraMensagem = [](const MensagemBalanca&) {
    };
    const double segundos = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::printf("simulator -> pty -> pipeline, 20 frames/s, TempoEspera 200 ms, %.0f s per phase\n",
                segundos);
    relata("frames in motion (no buffer clearing):", fase(segundos, false));
    relata("stable frames (the port's buffers cleared on every stable reading):", fase(segundos, true));
    return 0;
}
