#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace tulka {

// How outside HTTP calls are made at this installation: waits, and the certificate
// authority of a private endpoint. Read from the [integracao] group of the module's
// settings file (TULKA_SETTINGS or ~/.config/tulka/recebimento.conf):
//   connect_timeout (seconds, default 15), read_timeout (seconds, default 120),
//   ca_file (PEM certificates trusted besides the system's roots).
struct HttpSettings
{
    int connectTimeoutMs = 15000;
    int readTimeoutMs = 120000;
    QString caFile;

    static HttpSettings load();
};

struct HttpRequest
{
    QByteArray method; // POST, PUT, DELETE, GET
    QUrl url;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString user, password; // basic authentication, sent with the first request
};

// What came back. A status outside 200-299 is an answer of the endpoint (its body
// kept); a transport failure has no status and a message in the user's words.
struct HttpAnswer
{
    int status = 0;
    QByteArray body;
    bool transportFailure = false;
    bool connectionRefused = false;
    QString errorText;

    bool isSuccess() const { return !transportFailure && status >= 200 && status <= 299; }
};

// Sends one request and waits for its answer without freezing the windows: a local
// event loop runs meanwhile (user input excluded), with a connect time-out and a
// read time-out. HTTPS verifies the peer's certificate and host name. Redirects are
// not followed (the credentials must not travel to another address).
HttpAnswer sendHttp(const HttpRequest& request, const HttpSettings& settings = HttpSettings::load());

} // namespace tulka
