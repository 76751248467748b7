#include "Transaction.h"

#include "DbError.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace tulka {

namespace {

Refusal abortedRefusal()
{
    return Refusal(QCoreApplication::translate("tulka::Transaction",
                                               "Um erro anterior interrompeu a gravação; nada foi gravado."),
                   QStringLiteral("25P02"));
}

} // namespace

Transaction::Transaction(Database& db) : m_db(db)
{
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_owner = true;
    }
}

Transaction::~Transaction()
{
    if (m_owner && m_state == State::Open)
        rollbackQuietly();
}

void Transaction::rollbackQuietly() noexcept
{
    try {
        m_db.rollback();
    } catch (...) {
        // The connection is gone: the server has rolled back already.
    }
}

bool Transaction::aborted() const
{
    pg_conn* c = m_db.handle();
    return c && PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_INERROR;
}

void Transaction::throwIfAborted()
{
    if (m_state == State::Refused)
        throw abortedRefusal();
    if (m_state != State::Open || !aborted())
        return;
    m_state = State::Refused;
    if (m_owner)
        rollbackQuietly();
    throw abortedRefusal();
}

void Transaction::commit()
{
    switch (m_state) {
    case State::Committed:
        return;
    case State::RolledBack:
        throw DbError(QStringLiteral("commit of a transaction already rolled back: nothing was saved"),
                      QStringLiteral("25000"));
    case State::Open:
    case State::Refused:
        break;
    }
    throwIfAborted();
    // A transaction someone inside the save ended already has nothing left to commit.
    if (m_owner && m_db.inTransaction()) {
        try {
            m_db.commit();
        } catch (...) {
            // The server ended the transaction (or the connection took it): asked again, the
            // guard must not report a COMMIT that found no transaction as a save.
            m_state = State::RolledBack;
            if (m_db.inTransaction())
                rollbackQuietly();
            throw;
        }
    }
    m_state = State::Committed;
}

void Transaction::rollback()
{
    if (m_state != State::Open)
        return;
    m_state = State::RolledBack;
    if (m_owner)
        m_db.rollback();
}

} // namespace tulka
