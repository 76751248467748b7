#pragma once

#include "HttpConnections.h"
#include "IntegrationLog.h"
#include "LogConnection.h"

#include <QObject>

namespace tulka {

class Database;

// What the module's outside calls share for as long as its database session lasts: the
// connection the integration log is written on, the log's writer (with the rows of the
// closing under way) and the connections to the services, kept alive from one call to
// the next. One per main database component, which owns it.
class IntegrationSession : public QObject
{
    Q_OBJECT
public:
    static IntegrationSession& of(Database& main);

    Database& main() { return m_main; }
    LogConnection& logConnection() { return m_logConnection; }
    IntegrationLog& log() { return m_log; }
    HttpConnections& connections() { return m_connections; }

private:
    explicit IntegrationSession(Database& main);

    Database& m_main;
    LogConnection m_logConnection;
    IntegrationLog m_log;
    HttpConnections m_connections;
};

} // namespace tulka
