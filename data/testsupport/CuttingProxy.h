#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace tulka::test {

class CuttingRelay;

// The network between the module and the test cluster, as a relay on a Unix socket of its
// own (point a connection at socketDir() and the cluster's port): it passes everything on
// until told to cut the line once, at the first message of the client that contains a
// given text, either before passing it on (the server never sees it) or right after (the
// server gets it, the client never hears the answer). Runs in a thread of its own, so
// blocking libpq calls on the test's thread work through it.
class CuttingProxy
{
public:
    CuttingProxy();
    // In front of another server: its socket folder and port (the relay answers on that port).
    CuttingProxy(const QString& serverSocketDir, const QString& serverPort);
    ~CuttingProxy();
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    enum class Cut
    {
        BeforeSending,
        AfterSending
    };
    QString socketDir() const { return m_dir.path(); }
    void cutAt(const QByteArray& text, Cut when);
    bool hasCut() const;
    // The end of a server's connection reaches the client this much after its last words,
    // as over a slow network.
    void holdEnds(int ms);

private:
    QTemporaryDir m_dir;
    QThread m_thread;
    CuttingRelay* m_relay = nullptr;
};

} // namespace tulka::test
