/*
 * Sends one HTTP/1.1 request over a socket and waits for the whole answer while the event loop
 * keeps running. sendHttp works out the route, takes a kept connection for it or opens a new one,
 * and hands the socket to exchange. There the socket's signals write the request, feed the
 * response reader and watch the deadline, until one of them marks the exchange as finished. The
 * outcome is an HttpAnswer, where transportFailure and errorText tell a failed call from an answer
 * with an error status. A connection goes back for reuse only after a complete answer.
 */
#include "HttpClient.h"

#include "HttpConnections.h"
#include "HttpResponseReader.h"
#include "ServerWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkProxy>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace tulka {

// Starts from the defaults and replaces what the file sets; without a file the defaults stand as
// they are. TULKA_SETTINGS, when set, names the file to read in place of the usual one.
HttpSettings HttpSettings::load()
{
    HttpSettings s;
    QString path = qEnvironmentVariable("TULKA_SETTINGS");
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                   .filePath(QStringLiteral("tulka/recebimento.conf"));
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("integracao"));
    // A missing, unreadable, zero or negative entry keeps the fallback, so writing 0 does not
    // switch a timeout off.
    const auto number = [&](const char* key, double fallback) {
        bool ok = false;
        const double v = ini.value(QLatin1String(key)).toDouble(&ok);
        return ok && v > 0 ? v : fallback;
    };
    // The file holds seconds and the field milliseconds: 2.5 becomes 2500. The default is divided
    // first because the result is multiplied again.
    s.connectTimeoutMs = int(number("connect_timeout", s.connectTimeoutMs / 1000.0) * 1000);
    s.readTimeoutMs = int(number("read_timeout", s.readTimeoutMs / 1000.0) * 1000);
    // Counted in units of 1024: 512 in the file allows 524288 bytes.
    s.maxAnswerBytes = qint64(number("max_answer_kb", s.maxAnswerBytes / 1024.0) * 1024);
    s.caFile = ini.value(QStringLiteral("ca_file")).toString().trimmed();
    const QString proxy = ini.value(QStringLiteral("proxy")).toString().trimmed();
    if (!proxy.isEmpty())
        s.proxy = QUrl::fromUserInput(proxy);
    // QSettings splits a value with commas into a list itself.
    for (const QString& host : ini.value(QStringLiteral("no_proxy")).toStringList())
        for (const QString& part : host.split(u',', Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                s.noProxy << part.trimmed().toLower();
    return s;
}

QString HttpAnswer::statusText() const
{
    QString text = QStringLiteral("HTTP %1").arg(status);
    if (!reason.isEmpty())
        text += u' ' + QString::fromLatin1(reason);
    // The location is filled for 3xx answers only, so other answers end with the reason, as in
    // "HTTP 404 Not Found".
    if (!location.isEmpty())
        text +=
            u' ' +
            QCoreApplication::translate(
                "tulka::HttpClient",
                "(redireciona para %1; redirecionamentos não são seguidos: confira o endereço cadastrado)")
                .arg(QString::fromUtf8(location));
    return text;
}

QString textoCortado(const QString& text, int limit)
{
    // The limit applies to the kept text, not to the result: with limit 10, a text of 25
    // characters gives its first 10 plus a line that names the 25.
    if (text.size() <= limit)
        return text;
    return text.left(limit) + u'\n' +
           QCoreApplication::translate("tulka::HttpClient", "[... cortado: %1 caracteres ao todo]")
               .arg(QLocale().toString(text.size()));
}

namespace {

// The system's roots plus the installation's own authorities; empty when the file
// holds no certificate. Read again only when the file changes.
QList<QSslCertificate> trustedWith(const QString& caFile)
{
    static QString cachedFile;
    static QDateTime cachedTime;
    static QList<QSslCertificate> cached;
    const QDateTime modified = QFileInfo(caFile).lastModified();
    if (caFile != cachedFile || modified != cachedTime) {
        // The time was taken before the file is read, so a change made during the reading shows as
        // a new time on the next call.
        cachedTime = modified;
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        // Without a certificate of its own the file gives an empty list, not the system's roots,
        // so that sendHttp can tell the case and stop.
        cached =
            extra.isEmpty() ? QList<QSslCertificate>() : QSslConfiguration::systemCaCertificates() + extra;
        cachedFile = caFile;
    }
    return cached;
}

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Only the proxy the settings name, never one the environment suggests: the requests carry
// the service's credentials. Loopback and the listed hosts go direct.
bool throughProxy(const HttpSettings& settings, const QString& host)
{
    if (settings.proxy.isEmpty() || isLoopback(host))
        return false;
    // The entries were put in lower case on loading and the caller passes the host in lower case,
    // so exact comparison is enough.
    for (const QString& entry : settings.noProxy) {
        if (entry == QLatin1String("*") || host == entry)
            return false;
        // The dot keeps the match at a whole name part: "intra.local" covers "erp.intra.local" but
        // not "xintra.local". An entry written with the dot covers the names below it, not
        // "intra.local" itself.
        const QString ending = entry.startsWith(u'.') ? entry : u'.' + entry;
        if (host.endsWith(ending))
            return false;
    }
    return true;
}

// The traditional format steps by 1024, in line with max_answer_kb: 1536 bytes show as 1.5 kB,
// with the locale's decimal separator.
QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The request as it goes on the wire. Through a proxy, plain HTTP names the whole address
// (the proxy forwards it); HTTPS goes through the proxy's tunnel and names only the path.
QByteArray requestBytes(const HttpRequest& request, bool https, bool proxied)
{
    const QUrl& url = request.url;
    QByteArray target = proxied && !https ? url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment)
                                          : url.path(QUrl::FullyEncoded).toLatin1();
    // A request line needs a path, so an address with only a host and the query x=1 asks for
    // "/?x=1".
    if (target.isEmpty())
        target = "/";
    // The whole address sent to a proxy already contains the query; adding it again would double
    // it.
    if (!(proxied && !https) && url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const int defaultPort = https ? 443 : 80;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) // an IPv6 address
        host = '[' + host + ']';
    // The port is named only when it differs from the scheme's own: 8443 is, 443 under HTTPS is
    // not.
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    QByteArray out = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    // Host, Content-Length and User-Agent are written by this function, and Authorization when a
    // user or password is set; headers passed in should not repeat them.
    for (const auto& [name, value] : request.headers)
        out += name + ": " + value + "\r\n";
    if (!request.user.isEmpty() || !request.password.isEmpty())
        out +=
            "Authorization: Basic " + (request.user + u':' + request.password).toUtf8().toBase64() + "\r\n";
    // POST and PUT state a length of 0 for an empty body, so the service knows that nothing
    // follows. Other methods without a body leave the header out.
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT")
        out += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    out += "User-Agent: tulka-recebimento\r\n\r\n";
    return out + request.body;
}

QString socketProblem(const QAbstractSocket& socket)
{
    switch (socket.error()) {
    case QAbstractSocket::HostNotFoundError:
        return QCoreApplication::translate("tulka::HttpClient", "servidor não encontrado");
    case QAbstractSocket::RemoteHostClosedError:
        return QCoreApplication::translate("tulka::HttpClient", "a conexão foi encerrada sem resposta");
    default:
        return socket.errorString();
    }
}

// One request on one connection, up to its whole answer or its failure.
struct Exchange
{
    HttpAnswer answer;
    // Set only after a complete answer, when both sides leave the connection open.
    bool reusable = false;
    bool nothingCame = false; // no byte of an answer: a kept connection the service had closed
};

// Runs its own event loop until finished is set. host and port are where the socket connects,
// which is the proxy for plain HTTP through one; the texts use the request's own address. A socket
// that is not fresh must already be connected, and encrypted for HTTPS.
Exchange exchange(QSslSocket& socket, bool fresh, bool https, const QString& host, quint16 port,
                  const QByteArray& bytes, const HttpRequest& request, const HttpSettings& settings)
{
    Exchange ex;
    HttpAnswer& answer = ex.answer;
    // The answer to HEAD may announce a length but has no body, so the reader must be told not to
    // wait for one.
    HttpResponseReader reader(settings.maxAnswerBytes, request.method == "HEAD");
    // Goes into the error texts, so user info and query are left out of it.
    const QString where = request.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    // The socket can outlive this call as a kept connection, while the slots refer to local
    // variables; they must be gone on return.
    QObject context; // every connection below ends with it
    bool finished = false;
    bool gotBytes = false;
    qint64 written = 0;
    QString timeoutText;
    QStringList tlsErrors;
    // One timer covers two phases: connecting and sending under the connect timeout, then the
    // answer under the read timeout.
    QTimer deadline;
    deadline.setSingleShot(true);

    const auto finish = [&] {
        finished = true;
        deadline.stop();
    };
    const auto sent = [&] {
        // Only the first call counts; a later one would start the read timeout again with each
        // piece received.
        if (answer.requestSent)
            return;
        answer.requestSent = true;
        deadline.start(settings.readTimeoutMs); // the whole answer, however slowly it comes
    };
    const auto readSome = [&] {
        if (finished)
            return;
        const QByteArray chunk = socket.readAll();
        if (chunk.isEmpty())
            return;
        gotBytes = true;
        sent(); // an answer began: the request was whole
        // Any state but Reading ends the wait: a complete answer, one that is too large or one the
        // reader cannot accept.
        if (reader.feed(chunk) != HttpResponseReader::State::Reading)
            finish();
    };
    const auto write = [&] {
        socket.write(bytes);
    };
    QObject::connect(&deadline, &QTimer::timeout, &context, [&] {
        timeoutText =
            answer.requestSent
                ? QCoreApplication::translate("tulka::HttpClient",
                                              "Tempo esgotado aguardando a resposta de %1 (%2 s)")
                      .arg(where)
                      .arg(settings.readTimeoutMs / 1000.0)
                : QCoreApplication::translate("tulka::HttpClient", "Tempo esgotado ao conectar com %1 (%2 s)")
                      .arg(where)
                      .arg(settings.connectTimeoutMs / 1000.0);
        // The order matters: abort can emit disconnected at once, and with finished already set
        // the handler for an ended connection leaves it alone.
        finish();
        socket.abort();
    });
    QObject::connect(&socket, &QAbstractSocket::connected, &context, [&] {
        // Under HTTPS the connection is up before the handshake is done; the request then waits
        // for the encrypted signal.
        if (!https)
            write();
    });
    QObject::connect(&socket, &QSslSocket::encrypted, &context, write);
    QObject::connect(&socket, &QIODevice::bytesWritten, &context, [&](qint64 n) {
        // The request can leave in parts: of 1000 bytes, 600 and then 400 make it sent on the
        // second signal.
        written += n;
        if (written >= bytes.size())
            sent();
    });
    QObject::connect(&socket, &QIODevice::readyRead, &context, readSome);
    // The errors are kept for the message only. Nothing here tells Qt to ignore them, so the
    // handshake fails.
    QObject::connect(&socket, &QSslSocket::sslErrors, &context, [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            tlsErrors << e.errorString();
    });
    // The connection ended or failed: an answer framed by its end is whole, anything else is
    // a failure that the socket's error (or the reader's problem) explains.
    const auto ended = [&] {
        // One closing can raise both errorOccurred and disconnected; the second finds the work
        // done.
        if (finished)
            return;
        // Bytes that came just before the closing may still be in the socket; they are read before
        // the reader is told that the stream ended.
        readSome();
        if (!finished) {
            reader.endOfStream();
            finish();
        }
    };
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &context, ended);
    QObject::connect(&socket, &QAbstractSocket::disconnected, &context, ended);

    std::unique_ptr<WaitIndicator> indicator;
    QTimer showIndicator;
    showIndicator.setSingleShot(true);
    bool cancelled = false;
    QObject::connect(&showIndicator, &QTimer::timeout, &context, [&] {
        indicator = makeWaitIndicator();
        // Without an indicator the wait goes on, limited by the deadline alone.
        if (!indicator)
            return;
        indicator->setMessage(
            QCoreApplication::translate("tulka::HttpClient", "Aguardando a resposta de %1...")
                .arg(request.url.host()));
        indicator->start([&] {
            cancelled = true;
            finish();
            socket.abort();
        });
    });

    // Started before connecting, so the name lookup counts against the connect timeout too.
    deadline.start(settings.connectTimeoutMs);
    // A kept connection is already up and will not signal connected or encrypted again, so the
    // request is written at once.
    if (!fresh)
        write();
    else if (https)
        socket.connectToHostEncrypted(host, port);
    else
        socket.connectToHost(host, port);
    // A negative delay means no notice; 0 shows it as soon as the loop runs.
    if (settings.indicatorDelayMs >= 0)
        showIndicator.start(settings.indicatorDelayMs);
    // Until the notice is up, input waits in the queue; once it is, it is modal and only its
    // "Cancelar" takes input.
    while (!finished)
        QCoreApplication::processEvents(
            (indicator ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) |
            QEventLoop::WaitForMoreEvents);
    deadline.stop();
    showIndicator.stop();
    indicator.reset();

    const HttpResponseReader::State state = reader.state();
    // Status and reason are filled even when the body then fails, so a caller can see both a
    // status and transportFailure.
    if (reader.headersComplete()) {
        answer.status = reader.status();
        answer.reason = reader.reason();
        if (answer.status >= 300 && answer.status < 400)
            answer.location = reader.header("Location");
        answer.requestSent = true;
    }
    // A cancelled or expired wait counts as a failure whatever the reader's state.
    if (!cancelled && timeoutText.isEmpty() && state == HttpResponseReader::State::Done) {
        answer.body = reader.body();
        ex.reusable = reader.keepAlive() && socket.state() == QAbstractSocket::ConnectedState;
        return ex;
    }
    answer.transportFailure = true;
    // The body stays empty here; the caller gets the announced size instead.
    if (state == HttpResponseReader::State::TooLarge && !cancelled) {
        answer.tooLarge = true;
        answer.requestSent = true;
        answer.fullSize = reader.announcedSize();
        answer.errorText =
            QCoreApplication::translate(
                "tulka::HttpClient",
                "A resposta de %1 tem %2 e passa do limite de %3 (max_answer_kb): não foi lida.")
                .arg(where, sizeText(answer.fullSize), sizeText(settings.maxAnswerBytes));
        return ex;
    }
    // Silence on a kept connection lets sendHttp try again. A cancelled or timed-out call is
    // excluded, since a repeat would go against the user or wait twice.
    ex.nothingCame = !fresh && !gotBytes && !cancelled && timeoutText.isEmpty();
    answer.connectionRefused =
        socket.error() == QAbstractSocket::ConnectionRefusedError && !answer.requestSent;
    // From the most specific cause to the most general: cancelling and the timeout abort the
    // socket themselves, so its own error would say less.
    if (cancelled)
        answer.errorText =
            QCoreApplication::translate("tulka::HttpClient", "Chamada a %1 cancelada pelo usuário.")
                .arg(where);
    else if (!timeoutText.isEmpty())
        answer.errorText = timeoutText;
    else if (answer.connectionRefused)
        answer.errorText =
            QCoreApplication::translate("tulka::HttpClient",
                                        "Conexão recusada por %1: o servidor não está aceitando conexões")
                .arg(request.url.host() + u':' + QString::number(request.url.port(https ? 443 : 80)));
    else if (!tlsErrors.isEmpty() || socket.error() == QAbstractSocket::SslHandshakeFailedError)
        answer.errorText = QCoreApplication::translate("tulka::HttpClient", "Certificado de %1 recusado: %2")
                               .arg(where, tlsErrors.isEmpty() ? socket.errorString()
                                                               : tlsErrors.join(QStringLiteral("; ")));
    else
        answer.errorText = QCoreApplication::translate("tulka::HttpClient", "Falha na comunicação com %1: %2")
                               .arg(where, gotBytes ? reader.problem() : socketProblem(socket));
    return ex;
}

} // namespace

HttpAnswer sendHttp(HttpConnections& connections, const HttpRequest& request, const HttpSettings& settings)
{
    const bool https = request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString host = request.url.host();
    const quint16 port = quint16(request.url.port(https ? 443 : 80));
    const bool proxied = throughProxy(settings, host.toLower());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The route is the key for kept connections, so whatever makes two connections not
    // interchangeable has to be part of it.
    QString route =
        request.url.scheme().toLower() + QStringLiteral("://") + host + u':' + QString::number(port);
    // A connection through the proxy must not serve a direct call to the same host, nor the
    // reverse.
    if (proxied)
        route += QStringLiteral(" via ") + settings.proxy.toString();
    if (https) {
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!settings.caFile.isEmpty()) {
            const QList<QSslCertificate> cas = trustedWith(settings.caFile);
            // A named file without certificates ends the call before a socket is opened, with no
            // fallback to the system's roots.
            if (cas.isEmpty()) {
                HttpAnswer answer;
                answer.transportFailure = true;
                answer.errorText =
                    QCoreApplication::translate("tulka::HttpClient",
                                                "Arquivo de certificados (ca_file) ilegível ou vazio: %1")
                        .arg(settings.caFile);
                return answer;
            }
            tls.setCaCertificates(cas);
        }
        // A kept connection keeps the authorities it was opened with: new ones take a new one.
        route += u'#' + settings.caFile + u'@' +
                 QFileInfo(settings.caFile).lastModified().toString(Qt::ISODateWithMs);
    }
    const QByteArray bytes = requestBytes(request, https, proxied);

    // A kept connection the service closed while idle gets one new connection in its place.
    for (int attempt = 0;; ++attempt) {
        // Only the first pass asks for a kept connection; the second gets null and so opens a new
        // one.
        std::unique_ptr<QSslSocket> socket = attempt == 0 ? connections.take(route) : nullptr;
        const bool fresh = !socket;
        if (fresh) {
            socket = std::make_unique<QSslSocket>();
            // Set explicitly because a Qt socket otherwise follows the application's default
            // proxy.
            socket->setProxy(QNetworkProxy::NoProxy);
            if (https) {
                socket->setSslConfiguration(tls);
                if (proxied)
                    socket->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, settings.proxy.host(),
                                                   quint16(settings.proxy.port(8080))));
            }
        }
        // For plain HTTP the proxy is addressed like an ordinary server, without a tunnel; its
        // port is 8080 when the settings name none.
        const bool plainViaProxy = proxied && !https;
        Exchange ex =
            exchange(*socket, fresh, https, plainViaProxy ? settings.proxy.host() : host,
                     plainViaProxy ? quint16(settings.proxy.port(8080)) : port, bytes, request, settings);
        // At most one repeat, with the same bytes. The unused socket is destroyed when the pass
        // ends.
        if (ex.nothingCame && attempt == 0)
            continue;
        // After a failure the socket may still hold part of an answer, which the next request
        // would take for its own; it is closed instead of kept.
        if (ex.reusable)
            connections.giveBack(route, std::move(socket));
        else
            socket->abort();
        return ex.answer;
    }
}

} // namespace tulka
