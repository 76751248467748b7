#pragma once

// The small libpq helpers the benchmarks share: a median of timings and a one-value query.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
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

// The connection the windows run on. With TULKA_BENCH_CLERK naming a login (bench/run
// sets the history's receiving clerk), the same server and database as `conninfo` as that
// login: the windows meet the grants and the companies' row-level security as at a plant,
// while the bare figures stay on `admin`, a superuser, to which neither applies. Without
// it, `admin` itself.
inline PGconn* windowsConnection(PGconn* admin, const char* conninfo)
{
    const QByteArray clerk = qgetenv("TULKA_BENCH_CLERK");
    if (clerk.isEmpty())
        return admin;
    PGconn* c = PQconnectdb((QByteArray(conninfo) + " user=" + clerk).constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        std::exit(1);
    }
    PQsetClientEncoding(c, "UTF8");
    return c;
}

// Closes the windows' connection when it is not `admin`.
inline void finishWindowsConnection(PGconn* admin, PGconn* windows)
{
    if (windows != admin)
        PQfinish(windows);
}

} // namespace tulka::bench
