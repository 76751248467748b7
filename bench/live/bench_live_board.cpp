// Live boards: from the COMMIT of a change on workstation A to the changed row painted on
// workstation B's board, over the busiest slaughter day of a plant-sized history; then B's
// CPU while nothing changes (its board waits on the connection's socket, it polls nothing).
//
//   bench_live_board CONNINFO [changes] [idle seconds]
//
// A is a connection of its own in a thread of its own that changes one order at a time,
// each in a transaction of its own, 300 to 500 ms after B has painted the previous one: the
// board reads at most four times a second whatever the rate of changes (a burst is read
// together), so changes sent back to back would time that spacing, not the way through. B is the real
// board with its live refresh on the main thread. Both read one steady clock.
//
// The database must hold the schema, the demo data and db/generate-history's history.
#include "BenchSql.h"
#include "BenchTable.h"
#include "DBGrid.h"
#include "Database.h"
#include "Query.h"
#include "TF_RecebimentoGado.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <libpq-fe.h>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace tulka;
using Clock = std::chrono::steady_clock;

using tulka::bench::row;

namespace {
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// The change A is waiting to see painted on B's board.
struct Pending
{
    std::mutex lock;
    double order = 0;
    QString text;
    Clock::time_point committed;
    bool waiting = false;
};

// Notes the first paint of B's grid that shows the pending change.
class PaintWatch : public QObject
{
public:
    PaintWatch(TF_RecebimentoGado& board, Pending& pending, std::vector<double>& latencies,
               std::atomic<int>& painted)
        : m_board(board), m_pending(pending), m_latencies(latencies), m_painted(painted)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        std::lock_guard guard(m_pending.lock);
        if (!m_pending.waiting || !shows(m_pending.order, m_pending.text))
            return false;
        const auto now = Clock::now();
        m_latencies.push_back(std::chrono::duration<double, std::milli>(now - m_pending.committed).count());
        m_pending.waiting = false;
        ++m_painted;
        return false;
    }

private:
    bool shows(double order, const QString& text) const
    {
        Query* q = m_board.MainTable;
        if (!q->isActive())
            return false;
        const int key = q->fieldByName(QStringLiteral("Número Ordem Compra"))->index();
        const int note = q->fieldByName(QStringLiteral("Observação"))->index();
        for (int r = 0; r < q->recordCount(); ++r)
            if (q->valueAt(r, key).toDouble() == order)
                return q->valueAt(r, note).toString() == text;
        return false;
    }
    TF_RecebimentoGado& m_board;
    Pending& m_pending;
    std::vector<double>& m_latencies;
    std::atomic<int>& m_painted;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [changes] [idle seconds]\n", argv[0]);
        return 2;
    }
    const int changes = argc > 2 ? std::atoi(argv[2]) : 100;
    const int idleSeconds = argc > 3 ? std::atoi(argv[3]) : 10;
    PGconn* connB = PQconnectdb(argv[1]);
    PGconn* connA = PQconnectdb(argv[1]);
    if (PQstatus(connB) != CONNECTION_OK || PQstatus(connA) != CONNECTION_OK) {
        std::fprintf(stderr, "%s%s", PQerrorMessage(connB), PQerrorMessage(connA));
        return 1;
    }
    PQsetClientEncoding(connB, "UTF8");
    PQsetClientEncoding(connA, "UTF8");
    const tulka::bench::BusiestDay day = tulka::bench::busiestDay(connB, "bench_live_board");
    const double linha = day.linha;
    const int empresa = day.empresa;
    const QDate dia = day.dia;
    row(connB, qPrintable(QStringLiteral("select set_config('tulka.empresa', '%1', false)").arg(empresa)));

    Database db(QStringLiteral("Data_Base"));
    db.attachHandle(connB);
    TF_RecebimentoGado board;
    board.resize(1200, 700);
    board.vTelaRecebimentoNova = true;
    board.show();
    QApplication::processEvents();
    board.DBLookupComboBox1->setCurrentIndex(board.DBLookupComboBox1->findData(linha));
    board.setDataAbate(dia);
    board.B_LocalizaClick(); // also follows the line's company
    QApplication::processEvents();

    // The orders A changes: the ones on B's screen, so that each change is really painted.
    std::vector<double> orders;
    const int visible =
        std::max(1, board.DBGrid1->viewport()->height() / std::max(1, board.DBGrid1->rowHeight(0)));
    const int key = board.MainTable->fieldByName(QStringLiteral("Número Ordem Compra"))->index();
    for (int r = 0; r < std::min(visible, board.MainTable->recordCount()); ++r)
        orders.push_back(board.MainTable->valueAt(r, key).toDouble());
    if (orders.empty()) {
        std::fprintf(stderr, "bench_live_board: no orders on the board\n");
        return 1;
    }

    Pending pending;
    std::vector<double> latencies;
    std::atomic<int> painted{0};
    std::atomic<bool> failed{false};
    PaintWatch watch(board, pending, latencies, painted);
    board.DBGrid1->viewport()->installEventFilter(&watch);

    std::thread a([&] {
        std::mt19937 random(4242);
        for (int i = 0; i < changes && !failed; ++i) {
            const double order = orders[random() % orders.size()];
            const QString text = QStringLiteral("estação A, mudança %1").arg(i);
            row(connA, "BEGIN");
            const QByteArray id = QByteArray::number(qint64(order));
            const QByteArray note = text.toUtf8();
            const char* values[] = {note.constData(), id.constData()};
            PGresult* r = PQexecParams(connA,
                                       "UPDATE tulka_pec.ordem_compra_gado SET observacao_recebimento = $1"
                                       " WHERE id_ordem_compra_gado = $2",
                                       2, nullptr, values, nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                std::fprintf(stderr, "%s", PQresultErrorMessage(r));
                failed = true;
            }
            PQclear(r);
            {
                std::lock_guard guard(pending.lock);
                pending.order = order;
                pending.text = text;
                pending.committed = Clock::now();
                pending.waiting = true;
            }
            row(connA, "COMMIT");
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (painted <= i && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (painted <= i) {
                std::fprintf(stderr, "bench_live_board: change %d not painted within 10 s\n", i);
                failed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 201));
        }
    });
    while (painted < changes && !failed)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    a.join();
    if (failed)
        return 1;

    // Idle: nothing changes; the board sits on the event loop.
    const double cpuBefore = processCpuMs();
    QElapsedTimer idle;
    idle.start();
    QTimer end;
    end.setSingleShot(true);
    QEventLoop loop;
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(idleSeconds * 1000);
    loop.exec();
    const double cpuMsPerSecond = (processCpuMs() - cpuBefore) / (double(idle.elapsed()) / 1000.0);

    const double med = tulka::bench::median(latencies), p95 = percentile(latencies, 0.95);
    std::printf("live board: %d orders listed on %s (busiest day; %s orders in the history), %d changes "
                "committed on another connection, one at a time, 300-500 ms apart\n",
                board.MainTable->recordCount(), qPrintable(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(day.ordensNaHistoria), changes);
    std::printf("  COMMIT on A to the row painted on B: median %8.2f ms (target <= 200 ms), p95 %8.2f ms "
                "(target <= 1000 ms), worst %8.2f ms\n",
                med, p95, *std::max_element(latencies.begin(), latencies.end()));
    std::printf("  B idle for %d s with no changes: %.3f ms of CPU per second (%.3f%% of one core)\n",
                idleSeconds, cpuMsPerSecond, cpuMsPerSecond / 10.0);
    tulka::bench::recordFigure("live board, COMMIT on A to row painted on B (median)", med, 0, "<= 200 ms");
    tulka::bench::recordFigure("live board, COMMIT on A to row painted on B (p95)", p95, 0, "<= 1000 ms");
    tulka::bench::recordFigure("live board, B's idle CPU per second, no changes", cpuMsPerSecond, 0,
                               "<= 5 ms");
    board.close();
    db.detachHandle();
    PQfinish(connA);
    PQfinish(connB);
    return 0;
}
