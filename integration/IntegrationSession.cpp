/*
 * Looks for the session among the direct children of the main database object and creates it there
 * when none is found, so later calls get the same one.
 */
#include "IntegrationSession.h"

#include "Database.h"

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

} // namespace tulka
