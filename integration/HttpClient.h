#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tulka {

class HttpConnections;

// How outside HTTP calls are made at this installation: waits, size of an answer, the
// certificate authority of a private endpoint and the proxy. Read from the [integracao]
// group of the module's settings file (TULKA_SETTINGS or ~/.config/tulka/recebimento.conf):
//   connect_timeout (seconds, default 15): to reach the service and hand it the request;
//   read_timeout (seconds, default 120): for the whole answer, from the request sent on
//     (a call never waits longer than the two together, however slowly the answer drips);
//   max_answer_kb (default 1024): a longer answer is refused unread;
//   ca_file (PEM certificates trusted besides the system's roots);
//   proxy (http://host:port): the proxy the calls go through; without it they go direct,
//     whatever the environment's http_proxy says; loopback addresses always go direct;
//   no_proxy (host names or ".domain" endings, separated by commas): reached directly.
struct HttpSettings
{
    int connectTimeoutMs = 15000;
    int readTimeoutMs = 120000;
    qint64 maxAnswerBytes = 1024 * 1024;
    QString caFile;
    QUrl proxy;
    QStringList noProxy;
    int indicatorDelayMs = 500; // the wait indicator with "Cancelar" shows after this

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
// kept); a transport failure has no usable answer and a message in the user's words.
struct HttpAnswer
{
    int status = 0;
    QByteArray reason;   // the status line's words ("Unauthorized")
    QByteArray location; // where a redirect pointed (redirects are never followed)
    QByteArray body;
    bool transportFailure = false;
    bool connectionRefused = false;
    bool requestSent = false; // the whole request went out: the service may have acted on it
    bool cancelled = false;   // the user pressed "Cancelar"
    bool tooLarge = false;    // the answer passed the size limit and was not read
    qint64 fullSize = -1;     // its size as announced or received so far, when too large
    QString errorText;

    bool isSuccess() const { return !transportFailure && status >= 200 && status <= 299; }
    // The request went out and no whole, usable answer came back: whether the service
    // acted on it is not known.
    bool outcomeUnknown() const { return transportFailure && requestSent; }
    // "HTTP 302 Found (para https://...)": the status as the user should read it.
    QString statusText() const;
};

// Sends one request over the session's connections (kept alive between calls) and waits
// for the answer without freezing the windows: a local event loop runs meanwhile, user
// input excluded, and after a moment the wait indicator
// offers "Cancelar", which aborts the request. The connect time-out and the answer's
// deadline are never restarted. HTTPS verifies the peer's certificate and host name.
// Redirects are not followed (the credentials must not travel to another address).
HttpAnswer sendHttp(HttpConnections& connections, const HttpRequest& request,
                    const HttpSettings& settings = HttpSettings::load());

// Characters of an outside answer that a message or the log's message column shows.
constexpr int kTextoMostrado = 2000;
// The text cut to `limit` characters, with a note of its whole size when it was longer.
QString textoCortado(const QString& text, int limit = kTextoMostrado);

} // namespace tulka
