/*
 * Turns the raw bytes of one HTTP answer into a status, headers and a decoded body. feed() appends
 * to m_in, parseHead() consumes whole heads until a final one is found, and parseBody() then moves
 * bytes from m_in to m_body by the framing the head chose. Reading is the one state that accepts
 * more bytes; Done, Malformed and TooLarge are final, so an object serves a single answer. When
 * the connection ends, endOfStream() must be called, because an answer without a declared length
 * cannot finish otherwise.
 */
#include "HttpResponseReader.h"

#include <QCoreApplication>

namespace tulka {

namespace {
// Status line and headers together; a service that sends more is not speaking HTTP to us.
constexpr qsizetype kMaxHead = 64 * 1024;
// Limits a chunk size line or trailer line whose CRLF has not come yet, so m_in cannot grow
// without end while waiting for it.
constexpr qsizetype kMaxChunkLine = 1024;

} // namespace

HttpResponseReader::HttpResponseReader(qint64 maxBodyBytes, bool headRequest)
    : m_max(maxBodyBytes), m_head(headRequest)
{
}

// Names match in any letter case and the first of several equal headers wins. An absent header
// gives a null array, which parseHead() relies on to tell that no Content-Length was sent.
QByteArray HttpResponseReader::header(const QByteArray& name) const
{
    for (const auto& [key, value] : m_headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

HttpResponseReader::State HttpResponseReader::fail(const QString& why)
{
    m_problem = why;
    m_keepAlive = false;
    return m_state = State::Malformed;
}

// The size is passed by value, so callers may compute it from m_body before it is cleared here.
// Unread bytes may still be on the wire, hence the connection is not kept alive.
HttpResponseReader::State HttpResponseReader::tooLarge(qint64 size)
{
    m_announced = size;
    m_keepAlive = false;
    m_body.clear();
    return m_state = State::TooLarge;
}

// May be called with pieces cut anywhere, even inside a CRLF. parseBody() runs in the same call
// that completes the head, even with m_in empty, so a 204 or a Content-Length of 0 is Done without
// waiting for more bytes.
HttpResponseReader::State HttpResponseReader::feed(const QByteArray& bytes)
{
    if (m_state != State::Reading)
        return m_state;
    m_in += bytes;
    // Repeats because an interim head is removed from m_in without setting m_headersDone. A
    // shrunken m_in means such a head was passed over and the next may already be there; an
    // unchanged one means more bytes are needed.
    while (!m_headersDone) {
        const qsizetype before = m_in.size();
        if (parseHead() != State::Reading)
            return m_state;
        if (!m_headersDone && m_in.size() == before) // the head is not whole yet
            return m_state;
    }
    return m_state == State::Reading ? parseBody() : m_state;
}

HttpResponseReader::State HttpResponseReader::parseHead()
{
    const qsizetype end = m_in.indexOf("\r\n\r\n");
    if (end < 0)
        return m_in.size() > kMaxHead ? fail(QCoreApplication::translate(
                                            "tulka::HttpClient", "cabeçalho da resposta longo demais"))
                                      : State::Reading;
    // The check above covers a head still without its end; this one covers an overlong head that
    // arrived whole.
    if (end > kMaxHead)
        return fail(QCoreApplication::translate("tulka::HttpClient", "cabeçalho da resposta longo demais"));
    // Splitting at LF leaves a CR on the lines, which trimmed() removes below.
    const QList<QByteArray> lines = m_in.left(end).split('\n');
    m_in.remove(0, end + 4);

    // "HTTP/1.1 200 OK"
    const QByteArray statusLine = lines.first().trimmed();
    const qsizetype sp1 = statusLine.indexOf(' ');
    const QByteArray version = statusLine.left(sp1);
    if (sp1 < 0 || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return fail(QCoreApplication::translate("tulka::HttpClient", "resposta que não é HTTP"));
    const qsizetype sp2 = statusLine.indexOf(' ', sp1 + 1);
    bool ok = false;
    // The reason may be missing: for "HTTP/1.1 200" sp2 is -1 and mid() takes the rest, giving
    // "200".
    const QByteArray code = statusLine.mid(sp1 + 1, sp2 < 0 ? -1 : sp2 - sp1 - 1);
    const int status = code.size() == 3 ? code.toInt(&ok) : 0;
    if (!ok || status < 100 || status > 599)
        return fail(
            QCoreApplication::translate("tulka::HttpClient", "linha de situação inválida na resposta"));
    QList<QPair<QByteArray, QByteArray>> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Rejects a line without a colon (-1) and one with an empty name (0).
        if (colon <= 0)
            return fail(QCoreApplication::translate("tulka::HttpClient", "cabeçalho inválido na resposta"));
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (status < 200) // "100 Continue" and the like: the real answer follows
        return State::Reading;

    m_status = status;
    m_reason = sp2 < 0 ? QByteArray() : statusLine.mid(sp2 + 1);
    m_headers = headers;
    m_headersDone = true;
    const QByteArray connection = header("Connection").toLower();
    // HTTP/1.1 connections persist unless "close" is said; HTTP/1.0 ones persist only when
    // "keep-alive" is said.
    m_keepAlive = version == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");

    // The order matters. These answers have no body even if they carry a Content-Length, and
    // chunked framing takes precedence over a length sent beside it.
    if (m_head || status == 204 || status == 304) {
        m_framing = Framing::None;
    } else if (header("Transfer-Encoding").toLower().contains("chunked")) {
        m_framing = Framing::Chunked;
    } else if (const QByteArray length = header("Content-Length"); !length.isNull()) {
        const qint64 n = length.toLongLong(&ok);
        if (!ok || n < 0)
            return fail(QCoreApplication::translate("tulka::HttpClient", "tamanho inválido na resposta"));
        // Refused from the announcement alone, before body bytes are stored. The status and
        // headers are already set and stay readable.
        if (n > m_max)
            return tooLarge(n);
        m_framing = Framing::Length;
        m_remaining = n;
        m_announced = n;
    } else {
        // Without a length or chunks, the end of the connection marks the end of the body, so it
        // cannot carry another request.
        m_framing = Framing::UntilClose;
        m_keepAlive = false;
    }
    return State::Reading;
}

HttpResponseReader::State HttpResponseReader::parseBody()
{
    switch (m_framing) {
    case Framing::None:
        return m_state = State::Done;
    case Framing::UntilClose:
        // No length was announced, so the limit is checked against what has arrived, before it is
        // added.
        if (m_body.size() + m_in.size() > m_max)
            return tooLarge(m_body.size() + m_in.size());
        m_body += m_in;
        m_in.clear();
        return State::Reading;
    case Framing::Length: {
        // Takes no more than the body still lacks: with 10 bytes remaining and 4 received, 6 are
        // left for the next call.
        const qint64 take = std::min<qint64>(m_remaining, m_in.size());
        m_body += m_in.left(take);
        m_in.remove(0, take);
        m_remaining -= take;
        return m_remaining == 0 ? m_state = State::Done : State::Reading;
    }
    case Framing::Chunked:
        break;
    }
    // Each turn consumes one element from m_in: chunk data with its CRLF, a size line or a trailer
    // line. m_inChunkData, m_inTrailers and m_remaining keep the place between calls.
    while (true) {
        if (m_inChunkData) {
            const qint64 take = std::min<qint64>(m_remaining, m_in.size());
            m_body += m_in.left(take);
            m_in.remove(0, take);
            m_remaining -= take;
            // The data may be complete while its closing CRLF is not. The next call then takes 0
            // bytes and resumes at this check.
            if (m_remaining > 0 || m_in.size() < 2)
                return State::Reading;
            if (!m_in.startsWith("\r\n"))
                return fail(
                    QCoreApplication::translate("tulka::HttpClient", "bloco mal formado na resposta"));
            m_in.remove(0, 2);
            m_inChunkData = false;
            continue;
        }
        const qsizetype eol = m_in.indexOf("\r\n");
        if (eol < 0)
            return m_in.size() > kMaxChunkLine ? fail(QCoreApplication::translate(
                                                     "tulka::HttpClient", "bloco mal formado na resposta"))
                                               : State::Reading;
        const QByteArray line = m_in.left(eol);
        m_in.remove(0, eol + 2);
        if (m_inTrailers) {
            if (line.isEmpty())
                return m_state = State::Done;
            continue;
        }
        // Extensions after ';' are ignored: "1A;x=y" gives 1A, a chunk of 26 bytes.
        const qsizetype extension = line.indexOf(';');
        const QByteArray hex = (extension < 0 ? line : line.left(extension)).trimmed();
        bool ok = false;
        // At most 15 hex digits keep the size below 2^60, so it fits qint64 and the sum with the
        // body's size below does not overflow.
        const qint64 size = hex.size() <= 15 ? hex.toLongLong(&ok, 16) : -1;
        if (!ok || size < 0)
            return fail(QCoreApplication::translate("tulka::HttpClient", "bloco mal formado na resposta"));
        // The zero chunk ends the data, but the answer is Done at the empty line after any
        // trailers, whose contents are dropped.
        if (size == 0) {
            m_inTrailers = true;
            continue;
        }
        if (m_body.size() + size > m_max)
            return tooLarge(m_body.size() + size);
        m_remaining = size;
        m_inChunkData = true;
    }
}

HttpResponseReader::State HttpResponseReader::endOfStream()
{
    if (m_state != State::Reading)
        return m_state;
    m_keepAlive = false;
    if (m_headersDone && m_framing == Framing::UntilClose)
        return m_state = State::Done;
    // A body cut short is an error even if part of it was read. The message tells an answer that
    // broke off from a connection that closed with nothing pending.
    return fail(
        m_headersDone || !m_in.isEmpty()
            ? QCoreApplication::translate("tulka::HttpClient",
                                          "a conexão foi encerrada antes do fim da resposta")
            : QCoreApplication::translate("tulka::HttpClient", "a conexão foi encerrada sem resposta"));
}

} // namespace tulka
