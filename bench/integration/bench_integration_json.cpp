// Dataset-to-JSON of 100 and 10,000 rows x 20 columns (numbers, texts, date-times, some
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

// Both sides run this one statement, and the order by fixes the row order: without it the two
// texts could hold the same rows in a different order and fail the byte comparison.
const char* const statement = "select * from bench_json order by id";

// The hand-made document: the same member names, value forms and Null rules.
std::string byHand(PGconn* conn)
{
    // The final 0 asks for text results, so numbers and timestamps arrive as characters and are
    // converted below by column type.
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
    // The ordered variant keeps members in the order they are inserted, here the column order. The
    // plain json type sorts its keys, which would change the text.
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (int i = 0; i < rows; ++i) {
        nlohmann::ordered_json obj = nlohmann::ordered_json::object();
        for (int c = 0; c < cols; ++c) {
            const bool null = PQgetisnull(r, i, c);
            const char* s = PQgetvalue(r, i, c);
            const int len = PQgetlength(r, i, c);
            switch (types[size_t(c)]) {
            case 1700: { // numeric
                // A Null number is written as 0, not as null: in the row with id 5, nulo_num comes
                // out as 0.
                if (null) {
                    obj[names[size_t(c)]] = 0;
                    break;
                }
                double d = 0;
                std::from_chars(s, s + len, d);
                // Whole values are stored as integers so that they print without a decimal part:
                // valor is 25.00 for id 2 and prints as 25, while id 1 gives 12.5.
                if (d == double(std::int64_t(d)))
                    obj[names[size_t(c)]] = std::int64_t(d);
                else
                    obj[names[size_t(c)]] = d;
                break;
            }
            case 1114: // timestamp
                // Nineteen characters hold a timestamp such as 2026-12-16 00:00:00. The Null test
                // has to come first, because libpq returns an empty string for a Null and there
                // would be no 19 characters to read.
                obj[names[size_t(c)]] =
                    null ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(s, 19));
                break;
            default:
                // A Null text becomes an empty string, as conferente does in the row with id 4, so
                // only timestamps produce a JSON null.
                obj[names[size_t(c)]] = null ? std::string() : std::string(s, size_t(len));
            }
        }
        arr.push_back(std::move(obj));
    }
    // The values were copied into the document, so the result can be freed before the text is
    // written.
    PQclear(r);
    // An indent of -1 gives compact text, false leaves letters such as ã as UTF-8 instead of
    // escaping them, and replace substitutes invalid bytes where the default handler would throw.
    return arr.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

using tulka::bench::median;

namespace {

// One size: the table made, both documents built the same number of rounds (one more first, to
// warm the caches), the medians printed and compared, and the two texts compared byte for byte.
bool measure(PGconn* conn, int rows, int rounds)
{
    // The modulo cases spread Nulls at different intervals: every fifth nulo_num, every fourth
    // conferente and every third data_fechamento, so each of the three Null rules in byHand is
    // exercised.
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
    // PQexec stops at the first statement that fails and returns the last result, so this one
    // status covers the drop, the create and the analyze.
    PGresult* s = PQexec(conn, setup.constData());
    const bool made = PQresultStatus(s) == PGRES_COMMAND_OK;
    PQclear(s);
    if (!made) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return false;
    }

    std::vector<double> hand, layer, opening, converting;
    std::string textHand;
    QByteArray textLayer;
    for (int i = 0; i < rounds + 1; ++i) {
        QElapsedTimer t;
        t.start();
        textHand = byHand(conn);
        const double handMs = t.nsecsElapsed() / 1e6;

        t.restart();
        tulka::Query q;
        q.setSql(QString::fromUtf8(statement));
        q.open();
        const double openMs = t.nsecsElapsed() / 1e6;
        // The clock is not restarted between the steps: convertMs is the elapsed time less openMs,
        // and layerMs covers opening, converting and writing together.
        const auto doc = tulka::rowsToArray(q);
        const double convertMs = t.nsecsElapsed() / 1e6 - openMs;
        textLayer = tulka::compactText(*doc);
        const double layerMs = t.nsecsElapsed() / 1e6;
        // With 9 rounds the loop runs 10 times and round 0 is left out of all four lists.
        if (i > 0) {
            hand.push_back(handMs);
            layer.push_back(layerMs);
            opening.push_back(openMs);
            converting.push_back(convertMs);
        }
    }
    // The sizes are compared first because std::equal reads as many bytes from textLayer as
    // textHand has. The texts are those of the last round.
    const bool same = textLayer.size() == qsizetype(textHand.size()) &&
                      std::equal(textHand.begin(), textHand.end(), textLayer.constBegin());
    const double ratio = median(layer) / median(hand);
    std::printf("dataset-to-JSON, %d rows x 20 columns (%lld bytes), %d rounds\n", rows,
                static_cast<long long>(textLayer.size()), rounds);
    std::printf("  by hand from libpq: median %.3f ms\n", median(hand));
    // Each median is taken on its own list, so the parts need not add up exactly to the total.
    std::printf("  dataset layer:      median %.3f ms (open %.3f, convert %.3f, write the rest)\n",
                median(layer), median(opening), median(converting));
    std::printf("  ratio %.2f (target <= 1.20): %s; the two texts %s\n", ratio,
                ratio <= 1.2 ? "met" : "not met", same ? "byte-identical" : "DIFFER");
    const std::string what = "dataset-to-JSON, " + std::to_string(rows) + " rows";
    tulka::bench::recordFigure(what.c_str(), median(layer), median(hand), "ratio <= 1.2");
    // Only a difference in the texts fails the measurement; a ratio above the target is printed
    // and recorded but still returns true.
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONNINFO [rows] [rounds]\n", argv[0]);
        return 2;
    }
    PGconn* conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    tulka::Database db(QStringLiteral("Data_Base"));
    db.attachHandle(conn);
    bool ok = true;
    if (argc > 2) {
        ok = measure(conn, std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 9);
    } else {
        // A closing's documents are small; a replay or an export is large.
        ok = measure(conn, 100, 301) && ok;
        // The call stands to the left of && so that the large size is measured even when the small
        // one has failed.
        ok = measure(conn, 10000, 9) && ok;
    }
    // The handle was opened here with libpq, so it is detached from the Database before PQfinish
    // closes it.
    db.detachHandle();
    PQfinish(conn);
    return ok ? 0 : 1;
}
