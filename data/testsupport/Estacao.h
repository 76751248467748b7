#pragma once

#include "Database.h"
#include "TestDatabase.h"

#include <QString>
#include <memory>

struct pg_conn;

namespace tulka::test {

// One workstation of the plant in a test: a session of its own on the test database (the
// receiving clerk's login, under the grants and row-level security), with
// the module's database component ("Data_Base") attached to it. Two of them let one test
// drive two desks against one database, each with its own windows: call ativa() before
// working a workstation's windows, so the module's statements go to its session.
//
//   Estacao a(*tdb), b(*tdb);
//   a.ativa(); ...open and click a's windows...
//   b.ativa(); ...b's windows...
class Estacao
{
public:
    // empresa: the company the session works for (pkg_tulka.set_empresa, the clerk is allowed
    // it), 0 for none (the clerk is allowed company 1).
    explicit Estacao(const TestDatabase& tdb, int empresa = 1);
    ~Estacao();
    Estacao(const Estacao&) = delete;
    Estacao& operator=(const Estacao&) = delete;

    // The module's statements go to this workstation's session from now on.
    void ativa();
    Database& db() { return *m_db; }
    pg_conn* handle() const { return m_conn; }

private:
    pg_conn* m_conn = nullptr;
    std::unique_ptr<Database> m_db;
};

} // namespace tulka::test
