#pragma once

#include <QString>
#include <QTemporaryDir>

struct pg_conn;

namespace tulka::test {

// A primary server with a streaming standby of it, each a private cluster with its own folder
// and port, made and started by the project's own scripts (scripts/pg-cluster: initdb, then
// pg_basebackup for the standby), the stand-in schema in the database `tulka`. For fail-over
// tests: stop the primary as if its machine had failed, promote the standby. Both go when this
// goes.
class StandbyPair
{
public:
    enum Server
    {
        Primary,
        Standby
    };

    StandbyPair();
    ~StandbyPair();
    StandbyPair(const StandbyPair&) = delete;
    StandbyPair& operator=(const StandbyPair&) = delete;

    static QString database() { return QStringLiteral("tulka"); }
    QString socketDir(Server s) const { return s == Primary ? m_primary : m_standby; }
    QString port(Server s) const { return s == Primary ? m_primaryPort : m_standbyPort; }
    // libpq's multi-host form of both, primary first: "dirP,dirS" and "portP,portS".
    QString hosts() const { return m_primary + u',' + m_standby; }
    QString ports() const { return m_primaryPort + u',' + m_standbyPort; }

    // A superuser connection to one server over its socket, whatever it is now.
    pg_conn* connect(Server s) const;
    // What a host with both servers in its list gets: the one that takes writes.
    pg_conn* connectReadWrite() const;
    // Runs SQL on one server (superuser); throws on error.
    void exec(Server s, const QString& sql) const;
    // The first column of the first row, as text ("" for Null or no row).
    QString scalar(Server s, const QString& sql) const;

    // Until the standby has replayed everything the primary had written when asked.
    void waitForStandby() const;
    // The standby stops receiving from the primary: what the primary writes from now on
    // never reaches it (a network that fails between the two just before the primary does).
    void cutReplication() const;
    // The primary goes down at once, without a checkpoint, as when its machine fails.
    void stopPrimary() const;
    // The standby becomes the primary (on a new timeline) and takes writes.
    void promoteStandby() const;

private:
    QTemporaryDir m_dir;
    QString m_primary, m_standby;
    QString m_primaryPort, m_standbyPort;
};

} // namespace tulka::test
