#pragma once

#include <QByteArray>
#include <QDir>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace tulka::endpoint {

// How the endpoint answers one request.
struct Answer
{
    enum class Kind
    {
        Ok,     // 200 {"result":1,"status":"OK","message":"Documento recebido"}
        Status, // 200 {"result":0,"status":text,"message":text}: a refusal in the conventions' words
        Error,  // the HTTP status `httpStatus` with `text` as the body
        Text,   // 200 with `text` as the whole body (empty, not JSON, not conforming ...)
        Broken, // a truncated answer, then the connection is closed
        Drip,   // 200, then one byte of the body every `intervalMs`, without end
        Big,    // 200 with a body of `size` bytes, sent as fast as the client takes it
    };
    Kind kind = Kind::Ok;
    int httpStatus = 200;
    QString text;
    int delayMs = 0;
    int intervalMs = 0;
    qint64 size = 0;
    bool announceSize = false; // Big: with a Content-Length (else the end of the connection ends it)

    // "ok", "status:TEXT", "error:CODE[:BODY]", "text:BODY", "broken", "drip:MS",
    // "big:BYTES[:tamanho]"; a suffix "@MS" delays the answer.
    static std::optional<Answer> parse(const QString& spec);
};

// One request as it arrived (its credentials are checked, never kept).
struct Received
{
    QByteArray method;
    QString path;
    QByteArray body;
    bool authorized = false;
    int answeredStatus = 0;
};

// A small HTTP/HTTPS endpoint on this machine that receives webhook documents and
// integration API calls, checks basic authentication, answers as configured, and
// keeps what it received (in memory, and on disk when a folder is given). Connections
// are kept alive between requests, as an HTTP/1.1 service does, unless the client or the
// answer closes them.
class IntegrationEndpoint : public QObject
{
    Q_OBJECT
public:
    explicit IntegrationEndpoint(QObject* parent = nullptr);
    ~IntegrationEndpoint() override;

    // Plain HTTP, or HTTPS with a PEM certificate and key. Port 0 picks a free one.
    bool listen(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    bool listenTls(const QString& certificateFile, const QString& keyFile, quint16 port = 0,
                   const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;
    QString errorString() const { return m_error; }

    // Expected credentials; without a user every request is accepted.
    void setCredentials(const QString& user, const QString& password);
    void setDefaultAnswer(const Answer& a) { m_default = a; }
    // Answers used once each, in order, before the default one.
    void queueAnswer(const Answer& a) { m_queue.append(a); }
    void setStoreDir(const QString& dir);

    const QList<Received>& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }

Q_SIGNALS:
    void requestReceived(const tulka::endpoint::Received& request);

private:
    bool start(std::unique_ptr<QTcpServer> server, quint16 port, const QHostAddress& address);
    struct Connection;
    void accept(QTcpSocket* socket);
    void readRequests(const std::shared_ptr<Connection>& connection);
    void handle(const std::shared_ptr<Connection>& connection, const QByteArray& head, const QByteArray& body);
    void store(const Received& r);

    std::unique_ptr<QTcpServer> m_server;
    QString m_error, m_user, m_password, m_storeDir;
    Answer m_default;
    QList<Answer> m_queue;
    QList<Received> m_received;
    int m_counter = 0;
    int m_connections = 0;

public:
    // How many connections clients opened so far (kept-alive ones count once).
    int connectionsAccepted() const { return m_connections; }
};

} // namespace tulka::endpoint
