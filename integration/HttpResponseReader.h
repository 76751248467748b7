#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace tulka {

// Reads one HTTP/1.x answer as its bytes arrive, in whatever pieces: the status line, the
// headers and the body, framed by Content-Length, chunks or the end of the connection.
// Interim answers (1xx) are passed over. A malformed answer stops the reading with a
// reason; a body longer than the limit stops it unread, with the size known so far.
class HttpResponseReader
{
public:
    enum class State
    {
        Reading,
        Done,
        Malformed,
        TooLarge
    };

    explicit HttpResponseReader(qint64 maxBodyBytes, bool headRequest = false);

    // Takes the next bytes; the state says whether more are wanted.
    State feed(const QByteArray& bytes);
    // The connection ended: an answer framed by the end of the connection is whole.
    State endOfStream();

    State state() const { return m_state; }
    bool headersComplete() const { return m_headersDone; }
    int status() const { return m_status; }
    const QByteArray& reason() const { return m_reason; }
    const QByteArray& body() const { return m_body; }
    QByteArray header(const QByteArray& name) const;
    // The connection may carry another request once this answer is whole.
    bool keepAlive() const { return m_keepAlive; }
    // Why the answer was not read: the malformed part, in the user's words.
    const QString& problem() const { return m_problem; }
    // The answer's size as announced, or as received so far when it passed the limit.
    qint64 announcedSize() const { return m_announced; }

private:
    State parseHead();
    State parseBody();
    State fail(const QString& why);
    State tooLarge(qint64 size);

    enum class Framing
    {
        Length,
        Chunked,
        UntilClose,
        None
    };

    qint64 m_max;
    bool m_head;
    State m_state = State::Reading;
    QByteArray m_in;
    bool m_headersDone = false;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    Framing m_framing = Framing::None;
    qint64 m_remaining = 0; // of the body, or of the current chunk
    bool m_inChunkData = false;
    bool m_inTrailers = false;
    bool m_keepAlive = true;
    qint64 m_announced = -1;
    QString m_problem;
};

} // namespace tulka
