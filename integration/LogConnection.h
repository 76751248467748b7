#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace tulka {

class Database;

// A second, independent connection to the main database, for the integration log: what
// is written through it commits at once, so an integration attempt stays in the log even
// when the closing that made it is rolled back. It is opened on first use with the main
// connection's own parameters (the password comes from libpq's own sources, ~/.pgpass or
// PGPASSFILE) through the same connection-opening code, so it waits without freezing the
// windows, within the connect time-out, with the wait indicator's "Cancelar"; it is kept
// for the session and opened again when it was lost.
class LogConnection
{
public:
    explicit LogConnection(Database& main);
    ~LogConnection();
    LogConnection(const LogConnection&) = delete;
    LogConnection& operator=(const LogConnection&) = delete;

    // The database component over this connection (connected by its first statement).
    Database& database();

private:
    Database& m_main;
    std::unique_ptr<Database> m_db;
};

// First column of the first row of a statement ($1..$n parameters), Null when none.
QVariant scalarOf(Database& db, const QString& statement, const QVariantList& values = {});

// The password of a registered outside API, read through the routine that the
// database offers for it when there is one (the column itself is then closed to the
// application's role), or from the API's row otherwise. Empty when none is set.
QString senhaIntegracaoApi(Database& db, double idIntegracaoApi);

} // namespace tulka
