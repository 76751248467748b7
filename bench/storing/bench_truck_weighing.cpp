// A truck weighing stored from a stable frame: the truck weighing window open on an order
// of a plant-sized history, the scale streaming unsettled frames on a pseudo-terminal;
// "Peso Bruto" is pressed, the scale settles, and the time runs from the first stable
// frame written on the line to the row committed and the order detail's weighing grid
// repainted with it. The bare figure does the same work without the module: the frame read
// from the line with read(2), its weight taken, the id drawn, the row inserted and committed.
//
//   bench_truck_weighing CONNINFO [rounds]
// The database must hold the schema, the demo data and db/generate-history's history.
#include "ApoioTeste.h"
#include "BenchOrder.h"
#include "BenchTable.h"
#include "DBGrid.h"
#include "Database.h"
#include "ModalWindows.h"
#include "PesagemAoVivo.h"
#include "Quadros.h"
#include "Query.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "SerialDeviceMap.h"
#include "TF_RecebimentoGado.h"
#include "TF_RecebimentoGadoDetalhe.h"
#include "TF_RecebimentoGadoDetalhePesagem.h"
#include "widgets/TDBNumEdit.h"
#include "widgets/TSpeedButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

using namespace tulka;
using namespace tulka::bench;

namespace {

QByteArray frame(long long kg, bool stable)
{
    simulador::Leitura l;
    l.unidades = kg;
    l.estavel = stable;
    return simulador::quadro(simulador::Modelo::Toledo, l);
}

// The bare path: a frame written on one side of a pseudo-terminal, read on the other,
// its weight taken from the digits, then the row stored in its own transaction.
double bareOnce(PGconn* conn, int master, int slave, const QString& ordem)
{
    const QByteArray f = frame(32000, true);
    QElapsedTimer t;
    t.start();
    if (write(master, f.constData(), size_t(f.size())) != f.size())
        std::exit(1);
    QByteArray got;
    while (!got.endsWith('\r')) {
        pollfd p{slave, POLLIN, 0};
        poll(&p, 1, 1000);
        char buf[64];
        const ssize_t n = read(slave, buf, sizeof buf);
        if (n <= 0)
            std::exit(1);
        got.append(buf, int(n));
    }
    const QByteArray weight = got.mid(got.indexOf('\x02') + 2, 6);
    const QByteArray params[] = {ordem.toUtf8(), QByteArray::number(weight.toLongLong())};
    const char* values[] = {params[0].constData(), params[1].constData()};
    PGresult* r = PQexec(conn, "BEGIN");
    PQclear(r);
    r = PQexecParams(conn,
                     "INSERT INTO tulka_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto, "
                     "peso_liquido, tara, balanceiro, data_peso_bruto) "
                     "VALUES (nextval('tulka_pec.sq_pesagem_gado'), $1, $2, $2, 0, current_user, now())",
                     2, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
        std::exit(1);
    }
    PQclear(r);
    r = PQexec(conn, "COMMIT");
    PQclear(r);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int rounds = 0;
    PGconn* conn = connectFromArguments(argc, argv, rounds);
    QTemporaryDir tmp;
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const BenchOrder order = createOrder(conn, 41, true, "bench truck weighing");
    const QString& ordem = order.id;
    const int empresa = order.empresa;

    // The bare path first, on a pseudo-terminal of its own in raw mode.
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return 1;
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    std::vector<double> bare;
    for (int i = 0; i < rounds + 2; ++i) {
        const double ms = bareOnce(conn, master, slave, ordem);
        if (i >= 2)
            bare.push_back(ms);
    }
    close(master);
    close(slave);

    // The module: the board's workstation reads a Toledo scale on COM1, which is the
    // scale side of a pseudo-terminal written by a timer at 20 frames a second.
    Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);
    installScaleServices();
    teste::mapeiaComsInexistentes(tmp.path());
    teste::PtyPar linha;
    SerialDeviceMap::instance().set(QStringLiteral("COM1"), linha.escravo());
    test::ScriptedMessages messages;

    TParametrizacaoPeriferico p = teste::parametrosDoModelo(QStringLiteral("toledo"));
    p.balancaComunicacao = QStringLiteral("S");
    p.TamanhoQuadro = simulador::tamanhoQuadro(simulador::Modelo::Toledo);
    p.MascaraStringPeso = QStringLiteral("#,##0");
    TF_RecebimentoGado board;
    board.parametroPeriferico = p;
    Query ordens;
    openOrderRow(ordens, order);
    TF_RecebimentoGadoDetalhe& d = *board.detalhe();
    d.setOrdem(&ordens, empresa);
    d.show();
    d.PageControl1->setCurrentWidget(d.TabPesagem);

    bool stable = false;
    QElapsedTimer clock;
    clock.start();
    qint64 firstStableNs = -1;
    QTimer scale;
    scale.setInterval(50);
    QObject::connect(&scale, &QTimer::timeout, [&] {
        if (stable && firstStableNs < 0)
            firstStableNs = clock.nsecsElapsed();
        linha.escreve(frame(stable ? 32000 : 31980 + (clock.elapsed() / 50) % 7, stable));
    });
    scale.start();

    std::vector<double> ours;
    int stored = 0;
    for (int i = 0; i < rounds + 2; ++i) {
        stable = false;
        firstStableNs = -1;
        double ms = -1;
        bool seen = false; // the modal watch calls again while the window is worked
        test::withModals([&] { QTest::mouseClick(d.b_IncluiPesagem, Qt::LeftButton); },
                         [&](QWidget* w) {
                             auto* janela = qobject_cast<TF_RecebimentoGadoDetalhePesagem*>(w);
                             if (!janela || seen)
                                 return;
                             seen = true;
                             // Let the port open and a few unsettled frames in.
                             QTest::qWait(300);
                             janela->DBNumEdit2->setValue(12000);
                             QTimer::singleShot(250, [&] { stable = true; });
                             QTest::mouseClick(janela->b_PesoBruto, Qt::LeftButton);
                             QTest::mouseClick(janela->B_Grava, Qt::LeftButton);
                             if (janela->isVisible()) {
                                 std::fprintf(stderr,
                                              "bench_truck_weighing: the weighing was not stored: %s\n",
                                              qPrintable(messages.texts().join(QLatin1String(" / "))));
                                 std::exit(1);
                             }
                         });
        d.DBGrid1->viewport()->repaint();
        if (firstStableNs >= 0)
            ms = (clock.nsecsElapsed() - firstStableNs) / 1e6;
        const int rows = d.Q_Pesagem->recordCount();
        if (rows <= stored || ms < 0) {
            std::fprintf(stderr, "bench_truck_weighing: round %d stored nothing (%s)\n", i,
                         qPrintable(messages.lastText()));
            return 1;
        }
        stored = rows;
        if (i >= 2)
            ours.push_back(ms);
    }
    scale.stop();
    d.close();
    db.detachHandle();
    dropOrder(conn, order);
    PQfinish(conn);

    const double o = median(ours), b = median(bare);
    std::printf(
        "truck weighing stored from a stable frame, median of %d rounds (Toledo, 20 frames/s on a pty)\n",
        rounds);
    std::printf("  bare: frame read, row inserted and committed   %8.2f ms\n", b);
    std::printf("  stable frame to the row committed and shown   %8.2f ms   ratio %.2f\n", o, o / b);
    std::printf("  (includes the reading pipeline's own wait, TempoEspera %d ms)\n", int(p.TempoEspera));
    tulka::bench::recordFigure("truck weighing stored from a stable frame", o, b, "");
    return 0;
}
