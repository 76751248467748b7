#pragma once

#include <QString>
#include <QVariant>
#include <memory>

struct pg_conn;

namespace tulka {

class Database;

// A second, independent connection to the main database, opened (on first use)
// from the same server, port, database and user as the main one, with the password
// from libpq's own sources (~/.pgpass, PGPASSFILE). What is written through it
// commits at once, so an integration attempt stays in the log even when the closing
// that made it is rolled back.
class LogConnection
{
public:
    explicit LogConnection(Database& main);
    ~LogConnection();
    LogConnection(const LogConnection&) = delete;
    LogConnection& operator=(const LogConnection&) = delete;

    // The database component over this connection (opened now if needed).
    Database& database();

private:
    Database& m_main;
    pg_conn* m_conn = nullptr;
    std::unique_ptr<Database> m_db;
};

// First column of the first row of a statement ($1..$n parameters), Null when none.
QVariant scalarOf(Database& db, const QString& statement, const QVariantList& values = {});

// The password of a registered outside API, read through the routine that the
// database offers for it when there is one (the column itself is then closed to the
// application's role), or from the API's row otherwise. Empty when none is set.
QString senhaIntegracaoApi(Database& db, double idIntegracaoApi);

} // namespace tulka
