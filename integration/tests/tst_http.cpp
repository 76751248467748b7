// Reading outside answers: every framing, in any pieces, and what a broken or hostile
// service gets from us (a clear message, never a hang or an unbounded read).
#include "HttpClient.h"
#include "HttpConnections.h"
#include "HttpResponseReader.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace tulka;
using State = HttpResponseReader::State;

// Lets State travel through the addColumn and QFETCH calls below. The macro specialises a Qt
// template, so it has to stand at global scope, outside the anonymous namespace, and before the
// first use.
Q_DECLARE_METATYPE(HttpResponseReader::State)

namespace {

// A service on loopback that answers every request with `answer` as it stands, then
// closes the connection when `close` says so.
class RawService : public QObject
{
public:
    QByteArray answer;
    bool close = false;
    // Counts accepted sockets, not requests: several requests on one socket still leave it at 1,
    // which is how the reuse test tells a kept connection from a new one.
    int connections = 0;

    RawService()
    {
        // No port is given, so the system picks a free one; url() reads it back from the server.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            ++connections;
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // A request may come in several pieces, so they are gathered until the blank line
                // that ends the headers. The body is not waited for. The buffer belongs to the
                // service and not to the socket, so requests have to come one at a time.
                request += s->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                request.clear();
                s->write(answer);
                // disconnectFromHost sends what write() has queued before it closes, so the whole
                // answer still reaches the client.
                if (close)
                    s->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(server.serverPort())); }

private:
    QTcpServer server;
    QByteArray request;
};

HttpSettings quick()
{
    HttpSettings s;
    s.connectTimeoutMs = 3000;
    s.readTimeoutMs = 3000;
    // Small on purpose: the "too long" row below only has to announce 5000 bytes to pass it.
    s.maxAnswerBytes = 1000;
    s.indicatorDelayMs = -1;
    return s;
}

} // namespace

class TstHttp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readerTakesEveryFraming_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // True when the stream ends after the last byte. Rows with false must reach their final
        // state from the bytes alone.
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("keepAlive");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        QTest::newRow("length") << ok + "Content-Length: 5\r\n\r\nhello" << false << State::Done << 200
                                << QByteArray("hello") << true;
        // The two chunks "hel" and "lo" join into "hello"; neither the extension after the size
        // nor the trailer may leak into the body.
        QTest::newRow("chunks with an extension and a trailer")
            << ok + "Transfer-Encoding: chunked\r\n\r\n3;x=1\r\nhel\r\n2\r\nlo\r\n0\r\nX-Fim: 1\r\n\r\n"
            << false << State::Done << 200 << QByteArray("hello") << true;
        // With neither a length nor chunks, the end of the connection ends the body, so this is
        // Done only after endOfStream() and the connection cannot be kept.
        QTest::newRow("until the connection ends") << QByteArray("HTTP/1.0 200 OK\r\n\r\nhello") << true
                                                   << State::Done << 200 << QByteArray("hello") << false;
        // The 100 answer is skipped: status and body come from the 200 that follows it.
        QTest::newRow("interim answer first")
            << "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok" << false << State::Done
            << 200 << QByteArray("ok") << true;
        // A 204 has no body by definition, so the reader must finish at the blank line instead of
        // waiting for the connection to end.
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << State::Done
                                    << 204 << QByteArray() << true;
        QTest::newRow("service says close") << ok + "Connection: close\r\nContent-Length: 0\r\n\r\n"
                                            << false << State::Done << 200 << QByteArray() << false;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false << State::Malformed << 0
                                  << QByteArray() << false;
        QTest::newRow("status not a number") << QByteArray("HTTP/1.1 2x0 OK\r\n\r\n") << false
                                             << State::Malformed << 0 << QByteArray() << false;
        // The status stays 0 although the status line reads 200, whereas a bad length or chunk
        // size further down reports 200.
        QTest::newRow("header without a colon") << ok + "Bad header\r\n\r\n"
                                                << false << State::Malformed << 0 << QByteArray() << false;
        QTest::newRow("negative length") << ok + "Content-Length: -4\r\n\r\n"
                                         << false << State::Malformed << 200 << QByteArray() << false;
        QTest::newRow("chunk size not hex") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"
                                            << false << State::Malformed << 200 << QByteArray() << false;
        // More hex digits than 64 bits can hold, so the size must be refused, not wrapped round to
        // a small number.
        QTest::newRow("chunk size beyond any number")
            << ok + "Transfer-Encoding: chunked\r\n\r\nfffffffffffffffffff\r\n"
            << false << State::Malformed << 200 << QByteArray() << false;
        // Nine bytes are announced and three arrive; the three stay readable in body().
        QTest::newRow("cut in the body") << ok + "Content-Length: 9\r\n\r\nhel" << true << State::Malformed
                                         << 200 << QByteArray("hel") << false;
        // One byte over the reader's limit of 1000, refused from the header before any body byte
        // is fed.
        QTest::newRow("announced too long") << ok + "Content-Length: 1001\r\n\r\n"
                                            << false << State::TooLarge << 200 << QByteArray() << false;
        // Hex 3e8 is 1000, exactly the limit and still accepted. The next size line asks for 1
        // more, 1001 in total, and is refused before its data comes.
        QTest::newRow("chunks growing too long")
            << ok + "Transfer-Encoding: chunked\r\n\r\n3e8\r\n" + QByteArray(1000, 'a') + "\r\n1\r\n"
            << false << State::TooLarge << 200 << QByteArray() << false;
        QTest::newRow("unframed and too long") << "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(1001, 'a') << false
                                               << State::TooLarge << 200 << QByteArray() << false;
        // 70 KiB with no line end. The head has a bound of its own, so this ends as Malformed
        // without the stream being closed.
        QTest::newRow("endless head")
            << ok + QByteArray(70 * 1024, 'h') << false << State::Malformed << 0 << QByteArray() << false;
    }
    void readerTakesEveryFraming()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, closeAfter);
        QFETCH(State, state);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, keepAlive);
        // Whole, and byte by byte: the pieces the network hands over must not matter.
        for (const int piece : {int(bytes.size()), 1}) {
            HttpResponseReader reader(1000);
            // Feeding stops once the reader leaves Reading, so bytes after the deciding one are
            // not handed over.
            for (qsizetype at = 0; at < bytes.size() && reader.state() == State::Reading; at += piece)
                reader.feed(bytes.mid(at, piece));
            if (closeAfter)
                reader.endOfStream();
            QCOMPARE(reader.state(), state);
            QCOMPARE(reader.status(), status);
            // How much of an oversized body was stored before the refusal may depend on the size
            // of the pieces, so it is not compared.
            if (state != State::TooLarge)
                QCOMPARE(reader.body(), body);
            QCOMPARE(reader.keepAlive(), keepAlive);
            if (state == State::Malformed)
                QVERIFY(!reader.problem().isEmpty());
        }
    }

    // A broken service gets a clear message, and its connection is not kept.
    void aBrokenAnswerIsAClearFailure_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("says");
        QTest::newRow("garbage") << QByteArray("garbage\r\n\r\n") << "resposta que não é HTTP";
        // The empty answer writes nothing, and the service then closes: the client sees its
        // request taken and the connection ended.
        QTest::newRow("closed without answer") << QByteArray() << "a conexão foi encerrada sem resposta";
        QTest::newRow("cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc")
                                   << "a conexão foi encerrada antes do fim da resposta";
        QTest::newRow("too long") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n")
                                  << "passa do limite";
    }
    void aBrokenAnswerIsAClearFailure()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, says);
        RawService service;
        service.answer = answer;
        service.close = true;
        HttpConnections connections;
        HttpRequest request{"POST", service.url(), "{}", {}, {}, {}};
        const HttpAnswer a = sendHttp(connections, request, quick());
        QVERIFY(a.transportFailure);
        QVERIFY2(a.errorText.contains(says), qPrintable(a.errorText));
        QVERIFY(a.requestSent);
        // The request had left before the answer broke, so the service may already have acted on
        // it. The caller must not treat this failure as "not done".
        QVERIFY(a.outcomeUnknown());
    }

    // Kept alive: calls share one connection; one the service closed while idle is replaced
    // once, without a failure.
    void aKeptConnectionIsReusedAndReplacedWhenClosed()
    {
        RawService service;
        service.answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        HttpConnections connections;
        const HttpRequest request{"PUT", service.url(), "{}", {}, {}, {}};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(sendHttp(connections, request, quick()).body, QByteArray("ok"));
        QCOMPARE(service.connections, 1);

        // This answer still travels on the first connection and ends it. The call after it has to
        // open the second, which makes the 2 checked below.
        service.answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        QVERIFY(sendHttp(connections, request, quick()).isSuccess());
        service.answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        QVERIFY(sendHttp(connections, request, quick()).isSuccess());
        QCOMPARE(service.connections, 2);
    }
};

QTEST_GUILESS_MAIN(TstHttp)
#include "tst_http.moc"
