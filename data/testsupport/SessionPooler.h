#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tulka::test {

// A PgBouncer in session pooling mode (scripts/pg-pooler) in front of the test cluster, in a
// folder and on a port of its own; every database of the cluster under its own name. Stopped
// when this goes.
class SessionPooler
{
public:
    SessionPooler();
    ~SessionPooler();
    SessionPooler(const SessionPooler&) = delete;
    SessionPooler& operator=(const SessionPooler&) = delete;

    // Where clients reach it: its socket folder (no password), or 127.0.0.1 over TCP (the
    // server's passwords) on the same port.
    QString socketDir() const { return m_dir.path(); }
    const QString& port() const { return m_port; }

private:
    QTemporaryDir m_dir;
    QString m_port;
};

} // namespace tulka::test
