// Dataset-to-JSON of 10,000 rows x 20 columns (numbers, texts, date-times, some
// Nulls) against the same document built by hand with the JSON library straight
// from libpq's text results, on the same connection in the same run. Both include
// running the statement and writing the text. Prints the medians and their ratio.
//
//   bench_integration_json "host=... port=... dbname=..." [rows] [rounds]
#include "BenchSql.h"
#include "BenchTable.h"
#include "Database.h"
#include "DatasetJson.h"
#include "Query.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

namespace {

const char* const statement = "select * from bench_json order by id";

// The hand-made document: the same member names, value forms and Null rules.
std::string byHand(PGconn* conn)
{
    PGresult* r = PQexecParams(conn, statement, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int rows = PQntuples(r), cols = PQnfields(r);
    std::vector<std::string> names;
    std::vector<Oid> types;
    for (int c = 0; c < cols; ++c) {
        std::string n = PQfname(r, c);
        std::transform(n.begin(), n.end(), n.begin(), ::tolower);
        names.push_back(n);
        types.push_back(PQftype(r, c));
    }
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (int i = 0; i < rows; ++i) {
        nlohmann::ordered_json obj = nlohmann::ordered_json::object();
        for (int c = 0; c < cols; ++c) {
            const bool null = PQgetisnull(r, i, c);
            const char* s = PQgetvalue(r, i, c);
            const int len = PQgetlength(r, i, c);
            switch (types[size_t(c)]) {
            case 1700: { // numeric
                if (null) {
                    obj[names[size_t(c)]] = 0;
                    break;
                }
                double d = 0;
                std::from_chars(s, s + len, d);
                if (d == double(std::int64_t(d)))
                    obj[names[size_t(c)]] = std::int64_t(d);
                else
                    obj[names[size_t(c)]] = d;
                break;
            }
            case 1114: // timestamp
                obj[names[size_t(c)]] =
                    null ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(s, 19));
                break;
            default:
                obj[names[size_t(c)]] = null ? std::string() : std::string(s, size_t(len));
            }
        }
        arr.push_back(std::move(obj));
    }
    PQclear(r);
    return arr.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    const QByteArray setup =
        QStringLiteral(
            "drop table if exists bench_json; create table bench_json as select g::numeric id, "
            "(g % 97)::numeric quantidade, (g * 12.5)::numeric(14,2) valor, (g % 400)::numeric sequencia, "
            "(g % 3)::numeric situacao_num, (g * 1.001)::numeric(14,3) peso, (g % 120)::numeric km, "
            "case when g % 5 = 0 then null else (g % 7)::numeric end nulo_num, "
            "'Pecuarista da Silva ' || g pecuarista, 'Fazenda São João ' || g propriedade, 'MS' uf, "
            "'QBX' || lpad((g % 9999)::text, 4, '0') placa, repeat('Observação ', 3) observacao, "
            "case when g % 4 = 0 then null else 'ana' end conferente, "
            "localtimestamp(0) - (g % 30) * interval '1 day' data_emissao, "
            "localtimestamp(0) - (g % 20) * interval '1 hour' data_chegada, localtimestamp(0) data_abate, "
            "case when g % 3 = 0 then null else localtimestamp(0) end data_fechamento, "
            "(g % 50)::numeric cabecas, (g * 3.25)::numeric(14,2) frete "
            "from generate_series(1, %1) g; analyze bench_json;")
            .arg(rows)
            .toUtf8();
    PGresult* s = PQexec(conn, setup.constData());
    if (PQresultStatus(s) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    PQclear(s);

    tulka::Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);
    std::vector<double> hand, layer, opening, converting;
    size_t sizeHand = 0, sizeLayer = 0;
    for (int i = 0; i < rounds + 1; ++i) {
        QElapsedTimer t;
        t.start();
        sizeHand = byHand(conn).size();
        const double handMs = t.nsecsElapsed() / 1e6;

        t.restart();
        tulka::Query q;
        q.setSql(QString::fromUtf8(statement));
        q.open();
        const double openMs = t.nsecsElapsed() / 1e6;
        const auto doc = tulka::rowsToArray(q);
        const double convertMs = t.nsecsElapsed() / 1e6 - openMs;
        sizeLayer = size_t(tulka::compactText(*doc).size());
        const double layerMs = t.nsecsElapsed() / 1e6;
        if (i > 0) { // the first round warms the caches
            hand.push_back(handMs);
            layer.push_back(layerMs);
            opening.push_back(openMs);
            converting.push_back(convertMs);
        }
    }
    std::printf("dataset-to-JSON, %d rows x 20 columns (%zu bytes; by hand %zu bytes)\n", rows, sizeLayer,
                sizeHand);
    std::printf("  by hand from libpq: median %.1f ms\n", median(hand));
    std::printf("  dataset layer:      median %.1f ms (open %.1f, convert %.1f, write the rest)\n",
                median(layer), median(opening), median(converting));
    std::printf("  ratio %.2f (target <= 2.00)\n", median(layer) / median(hand));
    tulka::bench::recordFigure("dataset-to-JSON", median(layer), median(hand), "ratio <= 2.0");
    db.detachHandle();
    PQfinish(conn);
    return 0;
}
