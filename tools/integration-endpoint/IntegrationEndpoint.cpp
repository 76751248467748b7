/*
 * Acts as a small HTTP or HTTPS server that records the calls it receives and gives scripted
 * answers, so that a client can be tried against good, failing, truncated, slow or oversized
 * replies. A text specification is parsed into an Answer, and each request takes the next queued
 * one or the default. Bytes from a socket gather in its Connection, readRequests() cuts one
 * complete request from them, and handle() records it before replying at once or after a delay.
 * The `answering` flag keeps requests of one connection in turn: the next is read only after the
 * reply to the previous one.
 */
#include "IntegrationEndpoint.h"

#include <QFile>
#include <algorithm>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tulka::endpoint {

namespace {

// Applies while the blank line that ends the headers has not arrived, so a client that never ends
// them cannot grow the buffer without end.
constexpr qsizetype kMaxHead = 64 * 1024;
// Compared with the announced Content-Length, so a larger body is cut off before it is gathered.
constexpr qsizetype kMaxBody = 64 * 1024 * 1024;

// A scripted status may be any number from 100 to 599; those without a phrase here get a neutral
// word, as clients go by the number.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Quotes and backslashes get a backslash, and control characters become four-digit hexadecimal
// escapes, since JSON forbids them raw inside a string.
QByteArray jsonText(const QString& s)
{
    QByteArray out = "\"";
    for (QChar c : s) {
        if (c == u'"' || c == u'\\')
            out += '\\';
        // A tab, code 9, is written as 0009 after the backslash and u: the hexadecimal digits are
        // padded to four.
        if (c.unicode() < 0x20)
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
        else
            out += QString(c).toUtf8();
    }
    return out + '"';
}

} // namespace

// Reads kind[:arguments][@milliseconds], with nullopt for an unknown kind or a bad number. For
// example, error:503:fora@2000 gives kind Error, status 503, text "fora" and a delay of 2000 ms.
std::optional<Answer> Answer::parse(const QString& spec)
{
    QString s = spec;
    Answer a;
    // The last @ always introduces the delay, so a text holding one needs an explicit delay after
    // it: text:a@b is refused because b is no number, while text:a@b@0 gives "a@b" at once.
    const qsizetype at = s.lastIndexOf(u'@');
    if (at > 0) {
        bool ok = false;
        a.delayMs = s.mid(at + 1).toInt(&ok);
        if (!ok || a.delayMs < 0)
            return std::nullopt;
        s = s.left(at);
    }
    const QString kind = s.section(u':', 0, 0).toLower();
    // Takes everything after the first colon, further colons included: status:a:b yields the text
    // "a:b".
    const QString rest = s.section(u':', 1);
    if (kind == QLatin1String("ok")) {
        a.kind = Kind::Ok;
    } else if (kind == QLatin1String("status")) {
        a.kind = Kind::Status;
        a.text = rest;
    } else if (kind == QLatin1String("error")) {
        a.kind = Kind::Error;
        bool ok = false;
        a.httpStatus = rest.section(u':', 0, 0).toInt(&ok);
        // Also refuses a bare "error", whose missing number does not convert.
        if (!ok || a.httpStatus < 100 || a.httpStatus > 599)
            return std::nullopt;
        a.text = rest.section(u':', 1);
    } else if (kind == QLatin1String("text")) {
        a.kind = Kind::Text;
        a.text = rest;
    } else if (kind == QLatin1String("broken")) {
        a.kind = Kind::Broken;
    } else if (kind == QLatin1String("drip")) {
        a.kind = Kind::Drip;
        bool ok = false;
        a.intervalMs = rest.toInt(&ok);
        // Zero is refused because a timer with no interval would fire on every turn of the event
        // loop.
        if (!ok || a.intervalMs <= 0)
            return std::nullopt;
    } else if (kind == QLatin1String("big")) {
        a.kind = Kind::Big;
        bool ok = false;
        a.size = rest.section(u':', 0, 0).toLongLong(&ok);
        if (!ok || a.size < 0)
            return std::nullopt;
        // big:1000:tamanho announces the 1000 bytes in Content-Length; with any other ending, or
        // none, the size stays unannounced.
        a.announceSize = rest.section(u':', 1) == QLatin1String("tamanho");
    } else {
        return std::nullopt;
    }
    return a;
}

IntegrationEndpoint::IntegrationEndpoint(QObject* parent) : QObject(parent) {}
IntegrationEndpoint::~IntegrationEndpoint() = default;

// With port 0 the system picks a free port, which port() then tells.
bool IntegrationEndpoint::listen(quint16 port, const QHostAddress& address)
{
    return start(std::make_unique<QTcpServer>(), port, address);
}

// Common to plain and TLS listening. It takes ownership of the server and drops the previous one;
// on failure the reason is kept in m_error.
bool IntegrationEndpoint::start(std::unique_ptr<QTcpServer> server, quint16 port, const QHostAddress& address)
{
    m_server = std::move(server);
    // This signal comes once a connection is in the pending queue, which for a TLS server is after
    // the handshake; newConnection may come earlier. The loop takes all that are waiting, as one
    // signal may find several.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection())
            accept(s);
    });
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

// Files are read and checked before the current server is touched, so an unreadable certificate or
// key leaves a running one in place.
bool IntegrationEndpoint::listenTls(const QString& certificateFile, const QString& keyFile, quint16 port,
                                    const QHostAddress& address)
{
    const auto certs = QSslCertificate::fromPath(certificateFile, QSsl::Pem);
    QFile keyIn(keyFile);
    if (certs.isEmpty() || !keyIn.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("certificado ou chave ilegível: %1 / %2").arg(certificateFile, keyFile);
        return false;
    }
    const QByteArray pem = keyIn.readAll();
    // QSslKey must be told the algorithm, so the same PEM is tried as RSA and then as elliptic
    // curve.
    QSslKey key(pem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
    if (key.isNull()) {
        m_error = QStringLiteral("chave privada ilegível: %1").arg(keyFile);
        return false;
    }
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(certs);
    tls.setPrivateKey(key);
    // The server asks the client for no certificate; callers are told apart by Basic credentials
    // in handle().
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(tls);
    return start(std::move(server), port, address);
}

quint16 IntegrationEndpoint::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

// An empty user turns the credential check off for all requests.
void IntegrationEndpoint::setCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

// An empty directory turns storing off; otherwise it is created now, so that store() can simply
// open files in it.
void IntegrationEndpoint::setStoreDir(const QString& dir)
{
    m_storeDir = dir;
    if (!dir.isEmpty())
        QDir().mkpath(dir);
}

// Shared by the socket's read handler and a reply still waiting for its delay, so it outlives the
// socket if the client leaves early; the QPointer is then null.
struct IntegrationEndpoint::Connection
{
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool answering = false; // a request is being answered: the next one waits
};

void IntegrationEndpoint::accept(QTcpSocket* socket)
{
    // A pending socket belongs to its server, so without the new parent it would be deleted when
    // start() replaces that server.
    socket->setParent(this);
    ++m_connections;
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, connection] {
        if (!connection->socket)
            return;
        // A request may arrive in several pieces, or several requests in one, so bytes are
        // appended and readRequests() decides what is complete.
        connection->buffer.append(connection->socket->readAll());
        readRequests(connection);
    });
}

// Takes at most one request per call. It runs when bytes arrive and again after a reply, which
// picks up requests already buffered in the meantime.
void IntegrationEndpoint::readRequests(const std::shared_ptr<Connection>& connection)
{
    QTcpSocket* socket = connection->socket;
    if (!socket || connection->answering)
        return;
    QByteArray& buffer = connection->buffer;
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxHead)
            socket->abort();
        return;
    }
    const QByteArray head = buffer.left(end);
    qsizetype length = 0;
    // Splitting on the line feed leaves a carriage return at each end, which trimmed() removes.
    // Without a Content-Length the body is taken as empty.
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith("content-length:"))
            length = l.mid(15).trimmed().toLongLong();
    }
    if (length < 0 || length > kMaxBody) {
        socket->abort();
        return;
    }
    // The 4 is the blank line's two CRLF pairs. With 100 bytes of headers and a body of 20,
    // nothing happens until 124 bytes are in.
    if (buffer.size() < end + 4 + length)
        return;
    const QByteArray body = buffer.mid(end + 4, length);
    // Removes just this request; whatever follows belongs to the next one.
    buffer.remove(0, end + 4 + length);
    // Set before handle(), which may reply immediately and clear it; set afterwards, it would
    // block the connection for good.
    connection->answering = true;
    handle(connection, head, body);
}

// Decides the answer and records the request first, then builds a reply that may run much later.
void IntegrationEndpoint::handle(const std::shared_ptr<Connection>& connection, const QByteArray& head,
                                 const QByteArray& body)
{
    QTcpSocket* socket = connection->socket;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    Received r;
    r.method = request.value(0);
    r.path = QString::fromUtf8(request.value(1));
    r.body = body;
    QByteArray authorization;
    // HTTP/1.1 keeps the connection open unless told otherwise and older versions close it; a
    // Connection header, if present, overrides either default.
    bool clientCloses = request.value(2).trimmed() != "HTTP/1.1";
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith("authorization:"))
            authorization = line.mid(14).trimmed();
        if (line.toLower().startsWith("connection:"))
            clientCloses = line.mid(11).trimmed().toLower() == "close";
    }
    r.authorized =
        m_user.isEmpty() || authorization == "Basic " + (m_user + u':' + m_password).toUtf8().toBase64();

    // Taken before the credentials are considered, so a refused request uses up a queued answer as
    // well.
    Answer a = m_queue.isEmpty() ? m_default : m_queue.takeFirst();
    int status = 200;
    QByteArray content;
    if (!r.authorized) {
        status = 401;
        content = R"({"status":"Erro","message":"Usuário ou senha inválidos"})";
        // The scripted answer is discarded whole, so that a refused caller gets the plain 401 and
        // not, say, a drip or a big body.
        a = Answer{};
        a.kind = Answer::Kind::Error;
    } else {
        switch (a.kind) {
        case Answer::Kind::Ok:
            content = R"({"result":1,"status":"OK","message":"Documento recebido"})";
            break;
        case Answer::Kind::Status:
            content =
                "{\"result\":0,\"status\":" + jsonText(a.text) + ",\"message\":" + jsonText(a.text) + '}';
            break;
        case Answer::Kind::Error:
            status = a.httpStatus;
            content = a.text.toUtf8();
            break;
        case Answer::Kind::Text:
            content = a.text.toUtf8();
            break;
        case Answer::Kind::Broken:
        case Answer::Kind::Drip:
        case Answer::Kind::Big:
            break;
        }
    }
    // 0 records that the client never got a complete answer, although the broken reply starts with
    // a 200 line.
    r.answeredStatus = a.kind == Answer::Kind::Broken ? 0 : status;
    // Recorded, stored and signalled before the reply, so a delayed call already counts as
    // received while its client is still waiting.
    m_received.append(r);
    store(r);
    Q_EMIT requestReceived(r);

    QPointer<QTcpSocket> guard(socket);
    const bool keepAlive = !clientCloses;
    // Captures by value because it may run after handle() has returned; the guard is null if the
    // client hung up during the delay.
    const auto reply = [this, guard, connection, status, content, a, keepAlive] {
        if (!guard)
            return;
        switch (a.kind) {
        case Answer::Kind::Broken:
            // Announces 500 bytes, sends 5 and closes, so the client sees a body cut short in the
            // middle of its JSON.
            guard->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 500\r\n\r\n{\"res");
            guard->flush();
            guard->disconnectFromHost();
            return;
        case Answer::Kind::Drip: {
            // A length under any answer's size limit: only the client's deadline ends it.
            guard->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
            auto* timer = new QTimer(guard); // goes with the connection
            // One space per interval: at 100 ms, the 100000 announced bytes would take 10000
            // seconds. The socket is the context, so the writes stop with it.
            connect(timer, &QTimer::timeout, guard, [guard] { guard->write(" "); });
            timer->start(a.intervalMs);
            return;
        }
        case Answer::Kind::Big: {
            QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
            // Without an announced size, only the closing of the connection marks the end of the
            // body.
            headers += a.announceSize ? "Content-Length: " + QByteArray::number(a.size) + "\r\n\r\n"
                                      : QByteArray("Connection: close\r\n\r\n");
            guard->write(headers);
            // Written as the client takes it, never all at once: the endpoint stays small.
            auto left = std::make_shared<qint64>(a.size);
            const auto more = [guard, left] {
                static const QByteArray chunk(64 * 1024, 'x');
                // Queues chunks until 256 KiB await sending, then stops; bytesWritten calls it
                // again as the client reads. A size of 100000 goes out as 65536 and then 34464
                // bytes.
                while (guard && *left > 0 && guard->bytesToWrite() < 4 * chunk.size()) {
                    const qint64 n = std::min<qint64>(*left, chunk.size());
                    guard->write(chunk.constData(), n);
                    *left -= n;
                }
                // bytesWritten still fires while the last bytes drain; the -1 keeps those calls
                // from closing a second time. disconnectFromHost() waits for the queued data to be
                // written.
                if (guard && *left == 0) {
                    *left = -1;
                    guard->disconnectFromHost();
                }
            };
            connect(guard, &QTcpSocket::bytesWritten, guard, more);
            more();
            return;
        }
        default:
            break;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
        out += "Content-Type: application/json; charset=UTF-8\r\n";
        if (status == 401)
            out += "WWW-Authenticate: Basic realm=\"tulka\"\r\n";
        // Counted on the UTF-8 bytes, not on characters, as the header requires.
        out += "Content-Length: " + QByteArray::number(content.size()) + "\r\n";
        out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        guard->write(out + content);
        if (!keepAlive) {
            guard->disconnectFromHost();
            return;
        }
        // The flag must be cleared first, or readRequests() would return without looking at the
        // buffer. The broken, drip and big answers never get here, so their connections take no
        // further request.
        connection->answering = false;
        readRequests(connection); // a request that came meanwhile
    };
    // With the endpoint as context, a reply still pending is dropped when the endpoint is
    // destroyed.
    if (a.delayMs > 0)
        QTimer::singleShot(a.delayMs, this, reply);
    else
        reply();
}

// Writes each body unchanged to its own numbered file, such as 0001-PUT.json for a first PUT, and
// adds one line about it to the index.
void IntegrationEndpoint::store(const Received& r)
{
    if (m_storeDir.isEmpty())
        return;
    ++m_counter;
    const QString stem =
        QStringLiteral("%1-%2").arg(m_counter, 4, 10, QChar(u'0')).arg(QString::fromLatin1(r.method));
    QFile doc(QDir(m_storeDir).filePath(stem + QStringLiteral(".json")));
    if (doc.open(QIODevice::WriteOnly))
        doc.write(r.body);
    // The index says who was let in, never with which credentials.
    QString path = r.path;
    // A tab or line break in the path would split the tab-separated row, so control characters
    // become question marks. Only the index sees this copy; the recorded request keeps its path.
    for (QChar& c : path)
        if (c.unicode() < 0x20)
            c = u'?';
    QFile index(QDir(m_storeDir).filePath(QStringLiteral("recebidos.tsv")));
    if (index.open(QIODevice::Append)) {
        index.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                        .arg(stem + QStringLiteral(".json"), QString::fromLatin1(r.method), path,
                             r.authorized ? QStringLiteral("autorizado") : QStringLiteral("recusado"))
                        .arg(r.answeredStatus)
                        .toUtf8());
    }
}

} // namespace tulka::endpoint
