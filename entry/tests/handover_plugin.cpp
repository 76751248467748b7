// A plug-in that only tells what the host handed over: the marked session rows, one
// "NAME=value" line each on standard error, as DBSync finds them.
#include <cstdio>
#include <libpq-fe.h>

extern "C" {
__attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    PGresult* r = PQexec(static_cast<PGconn*>(handle), "SELECT name, c_value FROM tulka.tulka_session "
                                                       "WHERE starts_with(name, '*BDE*') ORDER BY n_value");
    for (int i = 0; i < PQntuples(r); ++i)
        std::fprintf(stderr, "%s=%s\n", PQgetvalue(r, i, 0), PQgetvalue(r, i, 1));
    PQclear(r);
}
__attribute__((visibility("default"))) void Ex_F_RecebimentoGado(void*, bool) {}
__attribute__((visibility("default"))) void LibExit() {}
}
