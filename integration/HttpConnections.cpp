#include "HttpConnections.h"

#include <QSslSocket>

namespace tulka {

HttpConnections::HttpConnections(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("HttpConnections"));
}

HttpConnections::~HttpConnections() = default;

std::unique_ptr<QSslSocket> HttpConnections::take(const QString& route)
{
    const auto it = m_idle.find(route);
    if (it == m_idle.end())
        return nullptr;
    std::unique_ptr<QSslSocket> socket = std::move(it->second);
    m_idle.erase(it);
    // Closed by the service while idle, or holding bytes nobody asked for: not reusable.
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0)
        return nullptr;
    return socket;
}

void HttpConnections::giveBack(const QString& route, std::unique_ptr<QSslSocket> socket)
{
    m_idle[route] = std::move(socket);
}

} // namespace tulka
