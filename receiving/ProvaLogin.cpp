/*
 * Checks a user name and password by opening a separate PostgreSQL connection with them and
 * closing it at once. The target server comes from the module's configured keywords, completed
 * from its live connection when there is one. True means the server asked for the password and
 * accepted it; a blank user, an empty password or a failed connection gives false.
 */
#include "ProvaLogin.h"

#include "Database.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <cstring>
#include <libpq-fe.h>
#include <vector>

namespace tulka {

namespace {

// A buffer that is overwritten before it is freed.
struct Secret
{
    QByteArray bytes;
    ~Secret()
    {
        // Volatile keeps the compiler from dropping writes to memory that is about to be freed.
        volatile char* p = bytes.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            p[i] = 0;
    }
};

bool isLocalSocket(const QByteArray& host)
{
    return host.isEmpty() || host.startsWith('/') || host.startsWith('@');
}

} // namespace

bool ProvaLogin(Database& db, const QString& usuario, const QString& senha)
{
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return false;
    QByteArray service, host, port, dbname;
    for (const auto& [key, value] : db.connectionKeywords()) {
        if (key == "service")
            service = value;
        else if (key == "host")
            host = value;
        else if (key == "port")
            port = value;
        else if (key == "dbname")
            dbname = value;
    }
    // What the parameters leave out comes from the module's own live connection.
    if (pg_conn* live = db.isConnected() ? db.connection() : nullptr) {
        // With a service named, host and port are left to it, since explicit values would override
        // its entries.
        if (host.isEmpty() && service.isEmpty())
            host = PQhost(live);
        if (port.isEmpty() && service.isEmpty())
            port = PQport(live);
        if (dbname.isEmpty())
            dbname = PQdb(live);
    }
    // A Unix socket may let the system user in without a password; localhost goes through TCP and
    // its own authentication rules.
    if (service.isEmpty() && isLocalSocket(host))
        host = "localhost";

    const QByteArray user = usuario.toUtf8();
    Secret password{senha.toUtf8()};
    std::vector<const char*> keys, values;
    auto add = [&](const char* k, const QByteArray& v) {
        // Only pointers are stored, so the byte arrays must outlive the connect call.
        if (!v.isEmpty()) {
            keys.push_back(k);
            values.push_back(v.constData());
        }
    };
    add("service", service);
    add("host", host);
    add("port", port);
    add("dbname", dbname);
    add("user", user);
    add("password", password.bytes);
    keys.push_back("connect_timeout");
    values.push_back("10");
    keys.push_back("application_name");
    values.push_back("tulka-recebimento-login");
    keys.push_back(nullptr);
    values.push_back(nullptr);

    pg_conn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    // A server that lets the user in without asking proves nothing about the password, so that
    // counts as a failure.
    const bool ok = c && PQstatus(c) == CONNECTION_OK && PQconnectionUsedPassword(c);
    PQfinish(c);
    return ok;
}

} // namespace tulka
