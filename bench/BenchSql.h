#pragma once

// The small libpq helpers the benchmarks share: a median of timings and a one-value query.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <vector>

namespace tulka::bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

enum class OnError
{
    Report, // print the server's message and go on with an empty value
    Stop    // print it and end the benchmark
};

// The first column of the first row, empty when there is none.
inline QString scalar(PGconn* c, const QString& sql, OnError onError = OnError::Report)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                          ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                          : QString();
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
        if (onError == OnError::Stop)
            std::exit(1);
    }
    PQclear(r);
    return v;
}

} // namespace tulka::bench
