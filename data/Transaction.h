#pragma once

#include "Database.h"

namespace tulka {

// The guard of one save. It starts a transaction unless one is open already; then it joins
// the caller's and leaves the decision to its owner, as the record editors' saves expect.
// Only the transaction it started is committed by it, and whatever it started and did not
// commit is rolled back when it goes (quietly: a lost connection took the transaction with it).
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ownsTransaction() const { return m_owner; }
    // Commits the transaction it started (once; after a rollback it refuses). A statement that failed inside
    // the transaction, its error swallowed by someone, has left it aborted, and the server would turn the
    // COMMIT into a silent ROLLBACK: that is refused (a Refusal, SQLSTATE 25P02) whether or
    // not this guard started the transaction, and the transaction it started is rolled back
    // at once. A COMMIT whose reply was lost throws CommitUnknown, as Database::commit does.
    void commit();
    // Rolls back the transaction it started; a joined one is left to its owner.
    void rollback();

    // Refuses, as commit() does, a transaction a failed statement has aborted: for a check
    // before something outside the database hears of the change.
    void throwIfAborted();

private:
    void rollbackQuietly() noexcept;
    bool aborted() const;

    enum class State
    {
        Open,
        Committed,
        RolledBack,
        Refused // found aborted: every later commit is refused too
    };

    Database& m_db;
    bool m_owner = false;
    State m_state = State::Open;
};

} // namespace tulka
