/*
 * Gives a test its own database, copied from a template, and the connections to use it with. The
 * constructor and destructor create and drop it from a separate connection to the postgres
 * database, and m_conn serves exec, scalar and the clerk's set-up in between. The connections from
 * handle and clerk belong to the object, while those from connect, connectClerk and connectThrough
 * are the caller's to finish. Cluster address and template name come from environment variables.
 */
#include "TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <libpq-fe.h>
#include <stdexcept>

namespace tulka::test {

namespace {
// Throws unless the connection is up, so callers get a usable one and own it.
pg_conn* open(const QString& db, const QString& user = QStringLiteral("postgres"),
              const QString& socketDir = TestDatabase::socketDir())
{
    const QByteArray host = socketDir.toUtf8(), port = TestDatabase::port().toUtf8(), name = db.toUtf8(),
                     u = user.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", nullptr};
    const char* values[] = {host.constData(), port.constData(), name.constData(), u.constData(), nullptr};
    pg_conn* c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("test database: " + msg);
    }
    return c;
}

void run(pg_conn* c, const QString& sql)
{
    pg_result* r = PQexec(c, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    // Status and message are copied out before PQclear, since the message lives inside the result.
    const std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error("test database: " + msg);
}
} // namespace

bool TestDatabase::available()
{
    return !qEnvironmentVariableIsEmpty("TULKA_TEST_PGHOST") &&
           !qEnvironmentVariableIsEmpty("TULKA_TEST_PGPORT");
}

QString TestDatabase::socketDir()
{
    return qEnvironmentVariable("TULKA_TEST_PGHOST");
}

QString TestDatabase::port()
{
    return qEnvironmentVariable("TULKA_TEST_PGPORT");
}

TestDatabase::TestDatabase()
{
    // Process id and time separate test programs; the counter separates databases made by one
    // process within the same millisecond. Process 812 gets a name that starts with t_812_ and
    // ends in _0, the next one ends in _1. Lower-case letters, digits and underscores need no
    // quoting in the SQL below.
    static QAtomicInt counter;
    m_name = QStringLiteral("t_%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QDateTime::currentMSecsSinceEpoch())
                 .arg(counter.fetchAndAddRelaxed(1));
    pg_conn* admin = open(QStringLiteral("postgres"));
    const QString tmpl = qEnvironmentVariable("TULKA_TEST_TEMPLATE", QStringLiteral("tulka_template"));
    try {
        // The server refuses to copy a template that has other sessions connected, so nothing may
        // stay connected to it while tests run.
        run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(m_name, tmpl));
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
    m_conn = open(m_name);
}

TestDatabase::~TestDatabase()
{
    if (m_clerk)
        PQfinish(m_clerk);
    if (m_conn)
        PQfinish(m_conn);
    try {
        pg_conn* admin = open(QStringLiteral("postgres"));
        // FORCE ends sessions that a test left open on the database, which would otherwise make
        // the drop fail.
        run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        PQfinish(admin);
    } catch (...) {
        // The cluster goes away with the test run anyway.
    }
}

pg_conn* TestDatabase::connect(const QString& user, const QString& password) const
{
    // The two ways differ on failure: without a password open throws, while the TCP way below
    // returns the connection unchecked, so the caller can look at a refused login and must test
    // PQstatus.
    if (password.isEmpty())
        return open(m_name, user);
    const QByteArray port = TestDatabase::port().toUtf8(), name = m_name.toUtf8(), u = user.toUtf8(),
                     pw = password.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {"127.0.0.1",   port.constData(), name.constData(),
                            u.constData(), pw.constData(),   nullptr};
    return PQconnectdbParams(keys, values, 0);
}

QString TestDatabase::clerkName()
{
    return QStringLiteral("tulka_teste_conferente");
}

// Can be repeated and run by several tests at once: the role and its grants are looked up first,
// and the exception handlers absorb a test that made them in between. Companies add up within one
// database: a call with {1} and then one with {2} leaves the clerk allowed both.
void TestDatabase::prepareClerk(const QList<int>& empresas) const
{
    // The login is cluster-wide: made once, by whichever test gets there first.
    run(m_conn, QStringLiteral("DO $$ BEGIN"
                               "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN"
                               "    BEGIN CREATE ROLE %1 LOGIN;"
                               "    EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END;"
                               "  END IF;"
                               "  IF NOT pg_has_role('%1', 'tulka_integracao', 'MEMBER') THEN"
                               "    BEGIN GRANT tulka_user, tulka_integracao TO %1;"
                               "    EXCEPTION WHEN unique_violation THEN NULL; END;"
                               "  END IF;"
                               " END $$")
                    .arg(clerkName()));
    QStringList codes;
    for (int e : empresas)
        codes << QString::number(e);
    // The codes are joined into an array literal, so {1, 3} becomes '{1,3}' and gives two rows. An
    // empty list adds no row and takes none away.
    if (!codes.isEmpty())
        run(m_conn, QStringLiteral("INSERT INTO tulka.usuario_empresa (usuario, codigo_empresa)"
                                   " SELECT '%1', e FROM unnest('{%2}'::numeric[]) e ON CONFLICT DO NOTHING")
                        .arg(clerkName(), codes.join(u',')));
}

pg_conn* TestDatabase::clerk(const QList<int>& empresas)
{
    // Runs even when the connection exists, so a later call can allow further companies on it.
    prepareClerk(empresas);
    if (!m_clerk)
        m_clerk = open(m_name, clerkName());
    return m_clerk;
}

pg_conn* TestDatabase::connectClerk(const QList<int>& empresas) const
{
    prepareClerk(empresas);
    return open(m_name, clerkName());
}

pg_conn* TestDatabase::connectThrough(const QString& socketDir) const
{
    // The port stays the cluster's own, because libpq builds the socket's file name from it; the
    // relay has to listen under that same number.
    return open(m_name, QStringLiteral("postgres"), socketDir);
}

void TestDatabase::exec(const QString& sql) const
{
    run(m_conn, sql);
}

QString TestDatabase::scalar(const QString& sql) const
{
    pg_result* r = PQexec(m_conn, sql.toUtf8().constData());
    // A statement that returns no result set counts as an error here, even if it succeeded.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("test database: " + msg);
    }
    const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

void TestDatabase::killConnection(pg_conn* conn) const
{
    // Another session ends the server process, so conn itself learns of the loss at its next use.
    // It remains the caller's to finish.
    const int pid = PQbackendPID(conn);
    pg_conn* admin = open(QStringLiteral("postgres"));
    run(admin, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    PQfinish(admin);
}

void TestDatabase::refuseNewConnections() const
{
    // The server does not let a session close its own database to connections, hence the one to
    // postgres. Sessions already open carry on; killConnection ends those.
    pg_conn* admin = open(QStringLiteral("postgres"));
    try {
        run(admin, QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(m_name));
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
}

} // namespace tulka::test
