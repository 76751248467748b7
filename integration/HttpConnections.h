#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QSslSocket;

namespace tulka {

// The session's connections to outside services, kept alive from one call to the next:
// one per service address and route (direct or through the settings' proxy, and for
// HTTPS the authorities it was opened with). The calls run on the windows' thread, so a
// request costs no hand-over to another thread and back.
class HttpConnections : public QObject
{
    Q_OBJECT
public:
    explicit HttpConnections(QObject* parent = nullptr);
    ~HttpConnections() override;

    // The idle connection kept for `route`, if it is still open; the caller holds it
    // while it works and gives it back when the answer leaves it reusable.
    std::unique_ptr<QSslSocket> take(const QString& route);
    void giveBack(const QString& route, std::unique_ptr<QSslSocket> socket);

private:
    std::map<QString, std::unique_ptr<QSslSocket>> m_idle;
};

} // namespace tulka
