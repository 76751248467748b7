#include "IntegrationSession.h"

#include "Database.h"

#include <QNetworkAccessManager>

namespace tulka {

IntegrationSession::IntegrationSession(Database& main)
    : QObject(&main), m_main(main), m_logConnection(main), m_log(m_logConnection)
{
    setObjectName(QStringLiteral("IntegrationSession"));
}

IntegrationSession& IntegrationSession::of(Database& main)
{
    if (auto* session = main.findChild<IntegrationSession*>(QString(), Qt::FindDirectChildrenOnly))
        return *session;
    return *new IntegrationSession(main); // owned by `main`, as its child
}

QNetworkAccessManager& IntegrationSession::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

} // namespace tulka
