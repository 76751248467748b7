/*
 * Builds a primary and a streaming standby through the project's cluster script and drives them
 * over libpq. The constructor creates the database and applies the schema on the primary before
 * the standby is copied, so the copy starts with both. exec and scalar open a connection for the
 * call and close it again, so they hold nothing open when a test stops or promotes a server. The
 * state changes are confirmed by polling scalar through waitUntil.
 */
#include "StandbyPair.h"

#include "ProjectScripts.h"

#include <QDir>
#include <QFile>
#include <libpq-fe.h>
#include <stdexcept>

namespace tulka::test {

namespace {
// Keywords and values pair up by index, so both lists need the same length. The caller owns the
// connection and must finish it; a failed one is finished here before the throw.
pg_conn* open(const QStringList& keywords, const QStringList& values)
{
    std::vector<QByteArray> k, v;
    std::vector<const char*> kp, vp;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        k.push_back(keywords.at(i).toUtf8());
        v.push_back(values.at(i).toUtf8());
    }
    // The pointer arrays borrow the bytes held in k and v, which therefore stay alive until the
    // connection call has returned.
    for (size_t i = 0; i < k.size(); ++i) {
        kp.push_back(k[i].constData());
        vp.push_back(v[i].constData());
    }
    // libpq reads the keywords up to a null entry, so the lists need this terminator.
    kp.push_back(nullptr);
    vp.push_back(nullptr);
    pg_conn* c = PQconnectdbParams(kp.data(), vp.data(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        // The text belongs to the connection and is copied before PQfinish frees it.
        const std::string msg = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("standby pair: " + msg);
    }
    return c;
}

// Finishes the connection on every way out of a scope, including a throw from run.
struct Connection
{
    pg_conn* c;
    ~Connection() { PQfinish(c); }
};

// Hands the result to the caller, who must clear it; on an error it is cleared here and the
// server's message is thrown.
PGresult* run(pg_conn* c, const QString& sql)
{
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        const std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("standby pair: " + msg);
    }
    return r;
}
} // namespace

StandbyPair::StandbyPair() : m_dir(QDir::tempPath() + QStringLiteral("/tulka-par-XXXXXX"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("standby pair: no temporary folder");
    // The servers run as the postgres user, who must reach their folders inside this one.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    m_primary = m_dir.filePath(QStringLiteral("p"));
    m_standby = m_dir.filePath(QStringLiteral("s"));
    // A throw-away pair trades durability for speed, as the test cluster does.
    const QStringList fast{QStringLiteral("PG_FSYNC=off")};
    m_primaryPort = runProjectScript(QStringLiteral("scripts/pg-cluster"), {"start", m_primary}, fast);
    try {
        Connection admin{
            open({"host", "port", "dbname", "user"}, {m_primary, m_primaryPort, "postgres", "postgres"})};
        PQclear(run(admin.c, QStringLiteral("CREATE DATABASE %1").arg(database())));
        runProjectScript(QStringLiteral("db/apply"),
                         {"-q", "-h", m_primary, "-p", m_primaryPort, "-U", "postgres", "-d", database()});
        m_standbyPort =
            runProjectScript(QStringLiteral("scripts/pg-cluster"), {"standby", m_standby, m_primary}, fast);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the started primary has to be
        // stopped here, before m_dir removes its folder.
        runProjectScript(QStringLiteral("scripts/pg-cluster"), {"stop", m_primary, "immediate"});
        throw;
    }
}

StandbyPair::~StandbyPair()
{
    // Each stop has its own try, so a failure for one server does not keep the other running.
    for (const QString& dir : {m_standby, m_primary}) {
        try {
            runProjectScript(QStringLiteral("scripts/pg-cluster"), {"stop", dir, "immediate"});
        } catch (...) {
            // Nothing more to do: the folder goes anyway.
        }
    }
}

pg_conn* StandbyPair::connect(Server s) const
{
    return open({"host", "port", "dbname", "user"}, {socketDir(s), port(s), database(), "postgres"});
}

pg_conn* StandbyPair::connectReadWrite() const
{
    // libpq tries the hosts in list order and passes over one that is down or read-only, so after
    // a fail-over the same call reaches the promoted standby.
    return open({"host", "port", "dbname", "user", "target_session_attrs"},
                {hosts(), ports(), database(), "postgres", "read-write"});
}

void StandbyPair::exec(Server s, const QString& sql) const
{
    Connection c{connect(s)};
    PQclear(run(c.c, sql));
}

QString StandbyPair::scalar(Server s, const QString& sql) const
{
    Connection c{connect(s)};
    PGresult* r = run(c.c, sql);
    const QString v =
        PQntuples(r) > 0 && PQnfields(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

void StandbyPair::waitForStandby() const
{
    // The position is read once, before the wait, so later writes on the primary do not move the
    // goal.
    const QString written = scalar(Primary, QStringLiteral("SELECT pg_current_wal_lsn()"));
    waitUntil(
        [&] {
            // A Null replay position comes back as an empty text, which is not "t", and the wait
            // goes on.
            return scalar(Standby,
                          QStringLiteral("SELECT pg_last_wal_replay_lsn() >= '%1'::pg_lsn").arg(written)) ==
                   QLatin1String("t");
        },
        60000, "the standby to replay the primary's writes");
}

void StandbyPair::cutReplication() const
{
    // ALTER SYSTEM cannot run inside a transaction block, and statements sent together form one,
    // so the reload that applies the setting is a call of its own.
    exec(Standby, QStringLiteral("ALTER SYSTEM SET primary_conninfo = ''"));
    exec(Standby, QStringLiteral("SELECT pg_reload_conf()"));
    waitUntil(
        [&] {
            // The primary is asked, so it must still be running: cut the replication first, then
            // stop it.
            return scalar(Primary, QStringLiteral("SELECT count(*) FROM pg_stat_replication")) ==
                   QLatin1String("0");
        },
        60000, "the standby to stop receiving");
}

void StandbyPair::stopPrimary() const
{
    runProjectScript(QStringLiteral("scripts/pg-cluster"), {"stop", m_primary, "immediate"});
}

void StandbyPair::promoteStandby() const
{
    runProjectScript(QStringLiteral("scripts/pg-cluster"), {"promote", m_standby});
    waitUntil(
        [&] { return scalar(Standby, QStringLiteral("SELECT pg_is_in_recovery()")) == QLatin1String("f"); },
        60000, "the standby to take writes");
}

} // namespace tulka::test
