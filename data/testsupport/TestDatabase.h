#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct pg_conn;

namespace tulka::test {

// A fresh database made from the test template (the stand-in schema) on the
// private cluster that scripts/test starts, dropped again when this goes.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Whether the test cluster is there (TULKA_TEST_PGHOST and TULKA_TEST_PGPORT set).
    static bool available();
    static QString socketDir();
    static QString port();

    const QString& name() const { return m_name; }
    // An open superuser connection to this database over the cluster's socket.
    pg_conn* handle() const { return m_conn; }
    // A further connection to this database (optionally as another user, over TCP with a password).
    pg_conn* connect(const QString& user = QStringLiteral("postgres"), const QString& password = {}) const;
    // The connection of a receiving clerk to this database: a login of the application role
    // and of the integration role, not a superuser, allowed the given companies (which must
    // exist). The windows' tests run on it, so the grants and the row-level security apply
    // to them as they do at a plant. The same connection on every call; closed with this object.
    pg_conn* clerk(const QList<int>& empresas = {1});
    // A further connection of the same clerk (a second workstation), allowed the given companies;
    // the caller closes it.
    pg_conn* connectClerk(const QList<int>& empresas = {1}) const;
    // The clerk's login name.
    static QString clerkName();
    // A further superuser connection through a relay listening in `socketDir` (a CuttingProxy).
    pg_conn* connectThrough(const QString& socketDir) const;
    // Runs SQL (several statements allowed) on the test connection; throws on error.
    void exec(const QString& sql) const;
    // The first column of the first row, as text ("" for Null).
    QString scalar(const QString& sql) const;
    // Drops the connection from the server side, as a lost network would.
    void killConnection(pg_conn* conn) const;
    // The server stays down for this database: new connections are refused (a reconnection
    // then fails as well, so the loss is seen whichever statement notices it first).
    void refuseNewConnections() const;

private:
    // Makes the clerk's login when missing and allows it the given companies.
    void prepareClerk(const QList<int>& empresas) const;

    QString m_name;
    pg_conn* m_conn = nullptr;
    pg_conn* m_clerk = nullptr;
};

} // namespace tulka::test

// main() for a test that needs the cluster: skipped (exit 77) without it.
#define TULKA_DATABASE_TEST_MAIN(TestClass)                                                                  \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (!tulka::test::TestDatabase::available()) {                                                       \
            std::puts("no test cluster (run through scripts/test); skipped");                                \
            return 77;                                                                                       \
        }                                                                                                    \
        QApplication app(argc, argv);                                                                        \
        TestClass tc;                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
