/*
 * Pairs one libpq connection with a Database that uses it but does not close it.
 */
#include "Estacao.h"

#include <libpq-fe.h>
#include <stdexcept>

namespace tulka::test {

Estacao::Estacao(const TestDatabase& tdb, int empresa)
    : m_conn(tdb.connectClerk(empresa != 0 ? QList<int>{empresa} : QList<int>{1}))
{
    if (empresa != 0) {
        pg_result* r = PQexec(m_conn, QStringLiteral("CALL pkg_tulka.set_empresa(%1)").arg(empresa).toUtf8());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // Copied before PQclear(), which frees the message.
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) {
            // The destructor does not run when a constructor throws, so the connection is closed
            // here.
            PQfinish(m_conn);
            throw std::runtime_error("workstation session: " + erro);
        }
    }
    m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
    m_db->attachHandle(m_conn);
}

Estacao::~Estacao()
{
    // The Database goes first, while its handle is still open.
    m_db.reset();
    PQfinish(m_conn);
}

void Estacao::ativa()
{
    m_db->takeName();
}

} // namespace tulka::test
