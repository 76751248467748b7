#pragma once

// The small libpq helpers the benchmarks share: a median of timings, one-row and one-value
// queries, the busiest day of the history and the windows' connection.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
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

// The first row's columns as text, empty when there is none; a failure is told on standard
// error.
inline QStringList row(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    QStringList out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        for (int i = 0; i < PQnfields(r); ++i)
            out << QString::fromUtf8(PQgetvalue(r, 0, i));
    else if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
    PQclear(r);
    return out;
}

// The busiest slaughter day of the history's last 60 days on one line: hundreds of orders
// with their receipts, items, lots and pens. Small catalogue reads only, so that a cold
// session meets the board's own statements cold. Ends the benchmark `name` when the
// database holds no history.
struct BusiestDay
{
    double linha = 0;
    int empresa = 0;
    QDate dia;
    QString ordensNaHistoria; // every order of the history, formatted
};

inline BusiestDay busiestDay(PGconn* c, const char* name)
{
    const QStringList day = row(c, R"SQL(
select o.id_linha_producao, o.codigo_empresa, to_char(o.data_abate, 'YYYY-MM-DD'), count(*),
       (select to_char(count(*), 'FM999G999G999') from tulka_pec.ordem_compra_gado)
  from tulka_pec.ordem_compra_gado o
 where o.data_abate >= current_date - 60 and o.data_abate < current_date
 group by 1, 2, 3 order by 4 desc, 3 desc limit 1)SQL");
    if (day.size() < 5) {
        std::fprintf(stderr, "%s: no history in this database (run db/generate-history)\n", name);
        std::exit(1);
    }
    return {day[0].toDouble(), day[1].toInt(), QDate::fromString(day[2], Qt::ISODate), day[4]};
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
