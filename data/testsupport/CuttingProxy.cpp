/*
 * Relays bytes between clients and a PostgreSQL server's Unix socket, on a thread whose event loop
 * does all the socket work. Each accepted client is paired with a server socket of its own, and
 * signals carry data and hang-ups across the pair. The test's thread reaches the relay only
 * through the mutex-guarded cut settings and the atomic delay, once the constructor has started it
 * listening.
 */
#include "CuttingProxy.h"

#include "TestDatabase.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QPointer>
#include <QTimer>

namespace tulka::test {

class CuttingRelay : public QObject
{
public:
    void listen(const QString& path, const QString& server)
    {
        m_serverPath = server;
        // Created here rather than in a constructor, because this runs in the relay's thread and
        // the server must live there to get its events.
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::WorldAccessOption);
        m_server->listen(path);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* client = m_server->nextPendingConnection())
                relay(client);
        });
    }

    void cutAt(const QByteArray& text, CuttingProxy::Cut when)
    {
        QMutexLocker lock(&m_mutex);
        m_text = text;
        m_when = when;
        // Starts afresh, so a proxy that has cut once can be armed again.
        m_cut = false;
    }
    void holdEnds(int ms) { m_endDelayMs = ms; }
    bool hasCut()
    {
        QMutexLocker lock(&m_mutex);
        return m_cut;
    }

private:
    void relay(QLocalSocket* client)
    {
        client->setParent(this);
        auto* server = new QLocalSocket(this);
        server->connectToServer(m_serverPath);
        QPointer<QLocalSocket> c = client, s = server;
        connect(client, &QLocalSocket::readyRead, this, [this, c, s] {
            if (!c || !s)
                return;
            const QByteArray data = c->readAll();
            bool cut = false;
            CuttingProxy::Cut when{};
            {
                QMutexLocker lock(&m_mutex);
                // QByteArray::contains() is true for an empty text, so the isEmpty() test is what
                // keeps an unarmed relay from cutting.
                if (!m_cut && !m_text.isEmpty() && data.contains(m_text)) {
                    cut = m_cut = true;
                    when = m_when;
                    m_text.clear();
                }
            }
            if (!cut) {
                s->write(data);
                return;
            }
            if (when == CuttingProxy::Cut::AfterSending) {
                s->write(data);
                s->flush();
                s->disconnectFromServer(); // after the data is written: the server reads it, then the end
            } else {
                s->abort();
            }
            c->abort();
        });
        connect(server, &QLocalSocket::readyRead, this, [c, s] {
            // After a cut the client is no longer connected, so a late answer from the server is
            // dropped here.
            if (c && s && c->state() == QLocalSocket::ConnectedState)
                c->write(s->readAll());
        });
        connect(client, &QLocalSocket::disconnected, this, [s] {
            if (s)
                s->disconnectFromServer();
        });
        connect(server, &QLocalSocket::disconnected, this, [this, c] {
            // Only the hang-up waits: with holdEnds(200) the last data is passed on at once and
            // the end follows 200 ms later.
            QTimer::singleShot(m_endDelayMs.loadRelaxed(), this, [c] {
                if (c)
                    c->disconnectFromServer();
            });
        });
    }

    QLocalServer* m_server = nullptr;
    QString m_serverPath;
    QMutex m_mutex;
    QByteArray m_text;
    CuttingProxy::Cut m_when = CuttingProxy::Cut::BeforeSending;
    bool m_cut = false;
    QAtomicInt m_endDelayMs = 0;
};

CuttingProxy::CuttingProxy() : CuttingProxy(TestDatabase::socketDir(), TestDatabase::port()) {}

CuttingProxy::CuttingProxy(const QString& serverSocketDir, const QString& serverPort)
{
    m_relay = new CuttingRelay;
    m_relay->moveToThread(&m_thread);
    // The relay belongs to the thread, so it is deleted there as the thread finishes.
    QObject::connect(&m_thread, &QThread::finished, m_relay, &QObject::deleteLater);
    m_thread.start();
    // libpq derives the socket's file name from the port, so port 5433 means .s.PGSQL.5433 in both
    // folders.
    const QString socket = QStringLiteral(".s.PGSQL.") + serverPort;
    const QString path = QDir(m_dir.path()).filePath(socket);
    const QString server = QDir(serverSocketDir).filePath(socket);
    // Blocks until listen() has run, so a client may connect as soon as the constructor returns.
    QMetaObject::invokeMethod(
        m_relay, [this, path, server] { m_relay->listen(path, server); }, Qt::BlockingQueuedConnection);
}

CuttingProxy::~CuttingProxy()
{
    m_thread.quit();
    m_thread.wait();
}

void CuttingProxy::cutAt(const QByteArray& text, Cut when)
{
    m_relay->cutAt(text, when);
}

void CuttingProxy::holdEnds(int ms)
{
    m_relay->holdEnds(ms);
}

bool CuttingProxy::hasCut() const
{
    return m_relay->hasCut();
}

} // namespace tulka::test
