// Opening a list of 10,000 rows of the board's width through the dataset layer,
// against the same statement run bare through libpq with text results, on the
// same connection in the same run. Prints the medians and their ratio.
//
//   bench_dataset_open "host=... port=... dbname=..." [rows] [rounds]
#include "BenchSql.h"
#include "BenchTable.h"
#include "Database.h"
#include "Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

const char* const statement =
    "select id \"Número Ordem Compra\", data_abate \"Data\", assessor \"Assessor Pecuário\", pecuarista "
    "\"Pecuarista\", observacao \"Observação\", qtde_receber \"Quantidade a Receber\", qtde_recebida "
    "\"Quantidade Recebida\", sequencia \"Sequencia\", situacao \"Situação\", lotes \"Lotes\", km_terra "
    "\"Distância Terra\", km_asfalto \"Distância Asfalto\", km_total \"Distância Total\", propriedade "
    "\"Propriedade\", municipio \"Município\", uf \"UF\", comprador \"Comprador\", valor \"Valor Total\", "
    "pesar \"Pesar Balança\", data_compra \"Data Compra\" from bench_board order by id";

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
    db.attachHandle(conn);
    std::vector<double> bare, layer, layerRead;
    for (int i = 0; i < rounds + 2; ++i) {
        QElapsedTimer t;
        t.start();
        PGresult* r = PQexecParams(conn, statement, 0, nullptr, nullptr, nullptr, nullptr, 0);
        const int n = PQntuples(r);
        PQclear(r);
        const double bareMs = t.nsecsElapsed() / 1e6;

        t.restart();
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
        if (n != q.recordCount() || sink == 0)
            return 1;
        if (i >= 2) { // two warm-up rounds
            bare.push_back(bareMs);
            layer.push_back(layerMs);
            layerRead.push_back(readMs);
        }
    }
    const double b = median(bare), l = median(layer), lr = median(layerRead);
    std::printf("dataset open, %d rows x 20 columns (a generated table), %d rounds (medians), warm: three "
                "unmeasured rounds first\n",
                rows, rounds);
    std::printf("  bare libpq, text results        %8.2f ms\n", b);
    std::printf("  dataset layer, open             %8.2f ms   ratio %.3f (target <= 1.25)\n", l, l / b);
    tulka::bench::recordFigure("dataset open (10 000 rows)", l, b, "ratio <= 1.25");
    std::printf("  dataset layer, open + read all  %8.2f ms   ratio %.3f\n", lr, lr / b);
    db.detachHandle();
    PQclear(PQexec(conn, "drop table bench_board"));
    PQfinish(conn);
    return 0;
}
