#pragma once

#include "Database.h"

namespace tulka {

// A transaction on a database that rolls back unless committed. When a
// transaction is already open (the caller's), it joins it and leaves the
// decision to its owner, as the record editors' saves expect.
class Transaction
{
public:
    explicit Transaction(Database& db) : m_db(db)
    {
        if (!m_db.inTransaction()) {
            m_db.startTransaction();
            m_owner = true;
        }
    }
    ~Transaction()
    {
        if (m_owner && !m_done) {
            try {
                m_db.rollback();
            } catch (...) {
                // The connection is gone; the server rolled back for us.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ownsTransaction() const { return m_owner; }
    void commit()
    {
        if (m_owner && !m_done)
            m_db.commit();
        m_done = true;
    }
    void rollback()
    {
        if (m_owner && !m_done)
            m_db.rollback();
        m_done = true;
    }

private:
    Database& m_db;
    bool m_owner = false;
    bool m_done = false;
};

} // namespace tulka
