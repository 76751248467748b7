#include "ProvaLogin.h"

#include "Database.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <algorithm>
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
        volatile char* p = bytes.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            p[i] = 0;
    }
};

bool isLocalSocket(const QByteArray& host)
{
    return host.isEmpty() || host.startsWith('/') || host.startsWith('@');
}

// Each local socket folder of a host list becomes "localhost" (the ports stay in their places).
QByteArray overTcp(const QByteArray& hosts)
{
    QList<QByteArray> list = hosts.split(',');
    for (QByteArray& host : list)
        if (isLocalSocket(host))
            host = "localhost";
    return list.join(',');
}

} // namespace

Prova ProvaLogin(Database& db, const QString& usuario, const QString& senha, QString* motivo)
{
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return Prova::Recusada;
    // Where the module's own connection goes, its whole list of servers and
    // target_session_attrs included: the proof reaches the primary after a fail-over too.
    ConnectionKeywords kw = db.connectionKeywords("tulka-recebimento-login");
    bool service = false, host = false;
    for (const auto& [key, value] : std::as_const(kw)) {
        service = service || key == "service";
        host = host || key == "host" || key == "hostaddr";
    }
    kw.removeIf([](const auto& p) { return p.first == "user" || p.first == "password"; });
    for (auto& [key, value] : kw)
        if (key == "host")
            value = overTcp(value);
    if (!service && !host)
        kw.append(qMakePair(QByteArray("host"), QByteArray("localhost")));
    if (std::none_of(kw.cbegin(), kw.cend(), [](const auto& p) { return p.first == "connect_timeout"; }))
        kw.append(qMakePair(QByteArray("connect_timeout"), QByteArray("10")));

    const QByteArray user = usuario.toUtf8();
    Secret password{senha.toUtf8()};
    std::vector<const char*> keys, values;
    for (const auto& [key, value] : std::as_const(kw)) {
        keys.push_back(key.constData());
        values.push_back(value.constData());
    }
    keys.push_back("user");
    values.push_back(user.constData());
    keys.push_back("password");
    values.push_back(password.bytes.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);

    pg_conn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    // Whether the server asked for the password tells a refused password apart from a
    // server that was not reached (or refused the address before any password).
    const bool asked = c && PQconnectionUsedPassword(c);
    const bool connected = c && PQstatus(c) == CONNECTION_OK;
    Prova prova = connected && asked ? Prova::Aceita : asked ? Prova::Recusada : Prova::NaoConferida;
    if (prova == Prova::NaoConferida && motivo)
        *motivo = connected ? QCoreApplication::translate("tulka::ProvaLogin", "o servidor não pediu a senha")
                            : QString::fromUtf8(c ? PQerrorMessage(c) : "").trimmed();
    PQfinish(c);
    return prova;
}

} // namespace tulka
