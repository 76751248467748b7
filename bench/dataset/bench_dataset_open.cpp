// Opening a list of 10,000 rows of the board's width through the dataset layer and reading
// every value, as a grid does, against the same statement run bare through libpq with text
// results and every value read into the same Qt types by hand, on the same connection in the
// same run. Prints the medians and their ratio; the open alone against the bare statement alone
// is printed beside it.
//
//   bench_dataset_open "host=... port=... dbname=..." [rows] [rounds]
#include "BenchSql.h"
#include "BenchTable.h"
#include "Database.h"
#include "Query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

// Twenty columns of bench_board, the table main generates, under quoted aliases that keep their
// capitals, spaces and accents. Both sides send this same text, so neither gets a cheaper query,
// and the order by makes them read the rows in the same order.
const char* const statement =
    "select id \"Número Ordem Compra\", data_abate \"Data\", assessor \"Assessor Pecuário\", pecuarista "
    "\"Pecuarista\", observacao \"Observação\", qtde_receber \"Quantidade a Receber\", qtde_recebida "
    "\"Quantidade Recebida\", sequencia \"Sequencia\", situacao \"Situação\", lotes \"Lotes\", km_terra "
    "\"Distância Terra\", km_asfalto \"Distância Asfalto\", km_total \"Distância Total\", propriedade "
    "\"Propriedade\", municipio \"Município\", uf \"UF\", comprador \"Comprador\", valor \"Valor Total\", "
    "pesar \"Pesar Balança\", data_compra \"Data Compra\" from bench_board order by id";

// What a bare Qt program does with a text result: every value into the type it stands for.
double readByHand(PGresult* r)
{
    const int rows = PQntuples(r), cols = PQnfields(r);
    // A column's type is the same in every row, so it is asked once per column instead of once per
    // value.
    std::vector<Oid> types;
    for (int c = 0; c < cols; ++c)
        types.push_back(PQftype(r, c));
    // Counts the values that are not null. Using each converted value keeps the conversion from
    // being dropped as unused work, and main compares the count with the layer's.
    double sink = 0;
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c) {
            // A null adds nothing here, just as the layer's loop in main adds 0 for it, so the two
            // counts stay comparable.
            if (PQgetisnull(r, row, c))
                continue;
            const char* v = PQgetvalue(r, row, c);
            const int len = PQgetlength(r, row, c);
            QVariant value;
            if (types[size_t(c)] == 1700) { // numeric
                double d = 0;
                std::from_chars(v, v + len, d);
                value = d;
            } else if (types[size_t(c)] == 1114) { // timestamp
                // Reads n digits at a fixed offset of the ISO text "2024-05-07 01:00:00": num(5,
                // 2) gives 5 and num(11, 2) gives 1. It relies on the session's DateStyle being
                // ISO.
                auto num = [v](int at, int n) {
                    int x = 0;
                    std::from_chars(v + at, v + at + n, x);
                    return x;
                };
                value = QDateTime(QDate(num(0, 4), num(5, 2), num(8, 2)),
                                  QTime(num(11, 2), num(14, 2), len >= 19 ? num(17, 2) : 0));
            } else {
                value = QString::fromUtf8(v, len);
            }
            sink += value.isNull() ? 0 : 1;
        }
    return sink;
}

} // namespace

using tulka::bench::median;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [rows] [rounds]\n", argv[0]);
        return 2;
    }
    const int rows = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 30;
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    // One string with three statements, which PQexec accepts and PQexecParams would not. Values
    // vary with g, so row 8 gets the lots "1, 8". The modulo signs are followed by a space, so arg
    // replaces only %1. The analyze gives the planner real row counts before anything is timed.
    const QByteArray setup =
        QStringLiteral(
            "drop table if exists bench_board; create table bench_board as select g::numeric id, "
            "current_date + 1 + (g % 3) * interval '1 hour' data_abate, 'Assessor ' || (g % 50) assessor, "
            "'Pecuarista da Silva ' || g pecuarista, repeat('Observação do recebimento ', 3) observacao, "
            "(g % 90)::numeric qtde_receber, (g % 70)::numeric qtde_recebida, (g % 400)::numeric sequencia, "
            "'FE' situacao, (g % 7) || ', ' || (g % 11) lotes, (g % 120)::numeric km_terra, "
            "(g % 300)::numeric km_asfalto, (g % 420)::numeric km_total, 'Fazenda Boa Vista ' || g "
            "propriedade, "
            "'Campo Grande' municipio, 'MS' uf, 'comprador' comprador, (g * 1234.56)::numeric(14,2) valor, "
            "(g % 2)::numeric pesar, localtimestamp(0) - (g % 30) * interval '1 day' data_compra "
            "from generate_series(1, %1) g; analyze bench_board;")
            .arg(rows)
            .toUtf8();
    PQclear(PQexec(conn, setup.constData()));

    tulka::Database db(QStringLiteral("Data_Base"));
    // The layer runs on the connection the bare statement uses, so both meet the same session
    // settings and the same cached pages.
    db.attachHandle(conn);
    constexpr int warmUp = 3;
    std::vector<double> bare, bareRead, layer, layerRead;
    // With the default 30 rounds the loop runs 33 times and the first three are thrown away. Bare
    // and layer alternate within each round, so a slow spell of the machine falls on both.
    for (int i = 0; i < rounds + warmUp; ++i) {
        QElapsedTimer t;
        t.start();
        PGresult* r = PQexecParams(conn, statement, 0, nullptr, nullptr, nullptr, nullptr, 0);
        const int n = PQntuples(r);
        const double bareMs = t.nsecsElapsed() / 1e6;
        const double bareSink = readByHand(r);
        // The clock is not restarted after the statement, so this figure holds the statement and
        // the reading together, as readMs does for the layer.
        const double bareReadMs = t.nsecsElapsed() / 1e6;
        // Freed before the clock restarts, so the cost is charged to neither side.
        PQclear(r);

        t.restart();
        // Building the query and decoding its text count as part of the layer's time.
        tulka::Query q;
        q.setSql(QString::fromUtf8(statement));
        q.open();
        const double layerMs = t.nsecsElapsed() / 1e6;
        // What a grid does next: every value of every row converted for display.
        double sink = 0;
        for (int row = 0; row < q.recordCount(); ++row)
            for (int c = 0; c < q.fieldCount(); ++c)
                sink += q.valueAt(row, c).isNull() ? 0 : 1;
        const double readMs = t.nsecsElapsed() / 1e6;
        // Different row or value counts mean the two sides did not do the same work, so the run
        // ends without printing a ratio.
        if (n != q.recordCount() || sink != bareSink)
            return 1;
        if (i >= warmUp) {
            bare.push_back(bareMs);
            bareRead.push_back(bareReadMs);
            layer.push_back(layerMs);
            layerRead.push_back(readMs);
        }
    }
    // The median takes the element at size / 2: of 30 sorted timings the sixteenth, not a mean of
    // the middle two.
    const double b = median(bare), br = median(bareRead), l = median(layer), lr = median(layerRead);
    std::printf("dataset open, %d rows x 20 columns (a generated table), %d rounds (medians), warm: %d "
                "unmeasured rounds first\n",
                rows, rounds, warmUp);
    std::printf("  bare libpq + every value read by hand  %8.2f ms\n", br);
    // The target is judged on open plus reading: 12 ms against 10 ms bare is a ratio of 1.2 and
    // prints "met".
    std::printf("  dataset layer, open + read every value %8.2f ms   ratio %.3f (target <= 1.5): %s\n", lr,
                lr / br, lr / br <= 1.5 ? "met" : "not met");
    std::printf("  (the statement alone: bare %.2f ms, the layer's open %.2f ms, ratio %.3f)\n", b, l, l / b);
    tulka::bench::recordFigure("dataset open + read every value (10 000 rows)", lr, br, "ratio <= 1.5");
    // The layer lets go of the connection first, because main still drops the table on it and then
    // closes it.
    db.detachHandle();
    PQclear(PQexec(conn, "drop table bench_board"));
    PQfinish(conn);
    return 0;
}
