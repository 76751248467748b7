// The receiving board's whole refresh ("Localiza": the order list, both totals, the
// workstation's scale parameters, the grid's reset and the whole window's repaint) on the
// busiest slaughter day of a plant-sized history, against the same statements sent bare
// and unprepared through libpq in the same run. With TULKA_BENCH_CLERK the board runs as that
// login, under the companies' row-level security, and the bare statements as CONNINFO's
// superuser, without it.
//
//   bench_board_refresh CONNINFO --warm [rounds]   warm figures and their ratio
//   bench_board_refresh CONNINFO --cold            the first refresh of a new session
//
// The database must hold the schema, the demo data and db/generate-history's history.
#include "BenchSql.h"
#include "BenchTable.h"
#include "DBGrid.h"
#include "Database.h"
#include "ParametrizacaoPeriferico.h"
#include "QuadroStatements.h"
#include "Query.h"
#include "SqlParams.h"
#include "TF_RecebimentoGado.h"
#include "U_TULKA.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

using namespace tulka;

using tulka::bench::row;

namespace {
// A statement as the layer sends it: its text with $n and the values' text.
struct Bare
{
    QByteArray text;
    std::vector<QByteArray> values;
};

Bare bare(const QString& sql, const QVariantMap& params)
{
    const ParsedStatement p = parseNamedParameters(sql);
    Bare b{p.text.toUtf8(), {}};
    for (const QString& n : p.names) {
        QVariant v;
        for (auto it = params.constBegin(); it != params.constEnd(); ++it)
            if (it.key().compare(n, Qt::CaseInsensitive) == 0)
                v = it.value();
        b.values.push_back(Database::parameterText(v));
    }
    return b;
}

bool runBare(PGconn* c, const Bare& b)
{
    std::vector<const char*> v;
    for (const QByteArray& x : b.values)
        v.push_back(x.isNull() ? nullptr : x.constData());
    PGresult* r = PQexecParams(c, b.text.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// The server's buffer hits and reads over all databases. The counters outlive a
// restart, so only the difference around one refresh says what that refresh met. A
// session reports its counts at most once a second unless asked to report them now.
struct BufferUse
{
    qint64 hits = 0, reads = 0;
};

BufferUse bufferCounters(PGconn* c)
{
    row(c, "select pg_stat_force_next_flush()");
    const QStringList n = row(c, "select sum(blks_hit), sum(blks_read) from pg_stat_database");
    return {n.value(0).toLongLong(), n.value(1).toLongLong()};
}

QString cacheState(PGconn* c, bool cold, BufferUse before, BufferUse after)
{
    const QStringList plans =
        row(c, "select count(*), coalesce(sum(generic_plans), 0), coalesce(sum(custom_plans), 0) "
               "from pg_prepared_statements");
    return QStringLiteral("%1; in the server's buffers the refresh found %2 pages and read %3 more from "
                          "files; %4 statements prepared (%5 runs on a generic plan, %6 planned anew)")
        .arg(cold ? QStringLiteral(
                        "cold (first refresh of a new session after a server restart; the system's file "
                        "cache is kept)")
                  : QStringLiteral("warm (after three unmeasured refreshes)"))
        .arg(after.hits - before.hits)
        .arg(after.reads - before.reads)
        .arg(plans.value(0), plans.value(1), plans.value(2));
}
} // namespace

using tulka::bench::median;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3 || (qstrcmp(argv[2], "--warm") != 0 && qstrcmp(argv[2], "--cold") != 0)) {
        std::fprintf(stderr, "usage: %s CONNINFO --warm [rounds] | --cold\n", argv[0]);
        return 2;
    }
    const bool cold = qstrcmp(argv[2], "--cold") == 0;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 30;
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    PQsetClientEncoding(conn, "UTF8");
    const tulka::bench::BusiestDay day = tulka::bench::busiestDay(conn, "bench_board_refresh");
    const double linha = day.linha;
    const int empresa = day.empresa;
    const QDate dia = day.dia;
    PGconn* janela = tulka::bench::windowsConnection(conn, argv[1]);
    for (PGconn* c : {conn, janela})
        row(c, qPrintable(QStringLiteral("select set_config('tulka.empresa', '%1', false)").arg(empresa)));

    Database db(QStringLiteral("Data_Base"));
    db.attachHandle(janela);
    TF_RecebimentoGado board;
    board.resize(1200, 700);
    board.vTelaRecebimentoNova = true; // skip the installation's configuration refusals
    board.show();                      // reads the lines and tomorrow's list (not measured)
    QApplication::processEvents();
    const int index = board.DBLookupComboBox1->findData(linha);
    if (index < 0) {
        std::fprintf(stderr, "bench_board_refresh: line %s is not on the board\n",
                     qPrintable(QString::number(linha)));
        return 1;
    }
    board.DBLookupComboBox1->setCurrentIndex(index);
    board.setDataAbate(dia);

    // The statements of one refresh, bare: the list and both totals, and the scale
    // parameters as the refresh reads them.
    const QVariantMap boardParams{{QStringLiteral("ID_LINHA_PRODUCAO"), linha},
                                  {QStringLiteral("DATA_ABATE"), dia.startOfDay()}};
    std::vector<Bare> statements{bare(quadro::ordensSql().join('\n'), boardParams),
                                 bare(quadro::totalAReceberSql().join('\n'), boardParams),
                                 bare(quadro::totalRecebidasSql().join('\n'), boardParams)};
    CarregaParametrizacaoPeriferico(
        empresa, NomeEstacao(), 0,
        [&](const QString& sql, const QVariantMap& params) -> std::optional<QVariantMap> {
            statements.push_back(bare(sql, params));
            return std::nullopt;
        });
    statements.push_back(
        bare(quadro::balancaPecSql().join('\n'), {{QStringLiteral("codigo_empresa"), double(empresa)}}));

    auto refresh = [&] {
        QElapsedTimer t;
        t.start();
        board.B_LocalizaClick();
        // What the refresh left queued (the columns fitted to the new rows), then the whole
        // window painted, totals and captions with the grid.
        QCoreApplication::sendPostedEvents();
        board.repaint();
        return t.nsecsElapsed() / 1e6;
    };
    auto refreshBare = [&] {
        QElapsedTimer t;
        t.start();
        for (const Bare& b : statements)
            if (!runBare(conn, b))
                std::exit(1);
        return t.nsecsElapsed() / 1e6;
    };

    if (cold) {
        const BufferUse before = bufferCounters(janela);
        const double first = refresh();
        const BufferUse after = bufferCounters(janela);
        std::printf("board refresh, cold: %d orders listed on %s (busiest day; %s orders in the history)\n",
                    board.MainTable->recordCount(), qPrintable(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                    qPrintable(day.ordensNaHistoria));
        std::printf("  first refresh of the session  %8.2f ms   (target <= 60 ms)\n", first);
        std::printf("  cache: %s\n", qPrintable(cacheState(janela, true, before, after)));
        tulka::bench::recordFigure("board refresh, first of the session (cold)", first, 0, "<= 60 ms");
    } else {
        std::vector<double> layer, plain;
        for (int i = 0; i < rounds + 3; ++i) {
            const double b = refreshBare();
            const double l = refresh();
            if (i >= 3) {
                plain.push_back(b);
                layer.push_back(l);
            }
        }
        const double b = median(plain), l = median(layer);
        std::printf("board refresh, warm: %d orders listed on %s (busiest day; %s orders in the history), %d "
                    "rounds, the board as %s\n",
                    board.MainTable->recordCount(), qPrintable(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                    qPrintable(day.ordensNaHistoria), rounds, PQuser(janela));
        std::printf("  bare libpq, %zu statements unprepared   %8.2f ms\n", statements.size(), b);
        std::printf(
            "  the board's whole refresh             %8.2f ms   ratio %.3f (target <= 0.8; <= 100 ms)\n", l,
            l / b);
        // One more refresh, untimed, for what a warm refresh finds in the buffers.
        const BufferUse before = bufferCounters(janela);
        refresh();
        std::printf("  cache: %s\n", qPrintable(cacheState(janela, false, before, bufferCounters(janela))));
        tulka::bench::recordFigure("board refresh (warm)", l, b, "ratio <= 0.8, <= 100 ms");
    }
    board.close();
    db.detachHandle();
    tulka::bench::finishWindowsConnection(conn, janela);
    PQfinish(conn);
    return 0;
}
