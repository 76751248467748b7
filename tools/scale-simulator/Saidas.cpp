/*
 * Delivers each frame to a pseudo-terminal or to TCP clients without letting a slow or absent
 * reader hold up the sender. An output is opened once, with abre or escuta, and then gets one
 * envia per frame; what it cannot pass on is added to the counter in the shared base. Both outputs
 * need a running event loop, one to drain what the reader sends back, the other to accept clients
 * and move buffered bytes out.
 */
#include "Saidas.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tulka::simulador {

namespace {
// Bytes waiting on the slave side beyond which no one is reading them.
constexpr int kMaxPendenteNoEscravo = 512;
} // namespace

SaidaPty::~SaidaPty()
{
    // The notifier watches the master descriptor, so it has to go before that descriptor is
    // closed.
    m_leitura.reset();
    // m_link is set only after the link was made, so a failed abre leaves the path alone. If
    // another process has since pointed the link at its own terminal, the target differs and the
    // link stays.
    if (!m_link.isEmpty()) {
        // Only our own link is removed.
        if (QFile::symLinkTarget(m_link) == m_escravo)
            ::unlink(QFile::encodeName(m_link).constData());
    }
    if (m_fdEscravo >= 0)
        ::close(m_fdEscravo);
    if (m_mestre >= 0)
        ::close(m_mestre);
}

bool SaidaPty::abre(const QString& link, QString* erro)
{
    char nome[256] = {};
    if (::openpty(&m_mestre, &m_fdEscravo, nome, nullptr, nullptr) != 0) {
        *erro = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        // The error returns release nothing themselves; the destructor closes whatever was opened
        // by then, and -1 marks a descriptor that was not.
        return false;
    }
    m_escravo = QString::fromLocal8Bit(nome);
    ::fcntl(m_mestre, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_fdEscravo, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_mestre, F_SETFL, ::fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
    // Raw from the start: no echo, no line editing, bytes pass as they are.
    termios t{};
    ::tcgetattr(m_fdEscravo, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_fdEscravo, TCSANOW, &t);

    // Whatever the reader sends is read and dropped, so it never blocks.
    m_leitura = std::make_unique<QSocketNotifier>(m_mestre, QSocketNotifier::Read);
    connect(m_leitura.get(), &QSocketNotifier::activated, this, [this] {
        char lixo[256];
        // The loop ends because the master is non-blocking: once it is empty, read returns -1. On
        // a blocking descriptor this would stall the event loop.
        while (::read(m_mestre, lixo, sizeof lixo) > 0) {
        }
    });

    if (!link.isEmpty()) {
        const QByteArray l = QFile::encodeName(link);
        struct stat st;
        // lstat looks at the link itself, so a stale link to a vanished terminal is found and
        // replaced. stat would report it as absent, and symlink would then fail because the name
        // is taken.
        if (::lstat(l.constData(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                *erro = QStringLiteral("%1 exists and is not a symbolic link; not replaced").arg(link);
                return false;
            }
            ::unlink(l.constData());
        }
        if (::symlink(nome, l.constData()) != 0) {
            *erro = QStringLiteral("symlink %1: %2").arg(link, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        m_link = link;
    }
    return true;
}

void SaidaPty::envia(const QByteArray& quadro)
{
    int pendente = 0;
    // With 15-byte frames, 35 unread ones make 525 bytes, so the next call empties the queue
    // before writing. Frames flushed this way are not added to m_descartados.
    if (::ioctl(m_fdEscravo, FIONREAD, &pendente) == 0 && pendente > kMaxPendenteNoEscravo)
        ::tcflush(m_fdEscravo, TCIFLUSH);
    // The non-blocking write may fail or take only part of the frame; either counts as one frame
    // not delivered, and the rest is not retried.
    const ssize_t n = ::write(m_mestre, quadro.constData(), size_t(quadro.size()));
    if (n != quadro.size())
        ++m_descartados;
}

QString SaidaPty::descricao() const
{
    return m_link.isEmpty() ? QStringLiteral("PTY %1").arg(m_escravo)
                            : QStringLiteral("PTY %1 LINK %2").arg(m_escravo, m_link);
}

SaidaTcp::SaidaTcp() : m_servidor(std::make_unique<QTcpServer>())
{
    connect(m_servidor.get(), &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, hence the loop. A new client gets
        // no past frames; it starts with the next one sent.
        while (QTcpSocket* c = m_servidor->nextPendingConnection()) {
            connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
            m_clientes << c;
        }
    });
}

SaidaTcp::~SaidaTcp() = default;

bool SaidaTcp::escuta(const QHostAddress& endereco, quint16 porta, QString* erro)
{
    if (!m_servidor->listen(endereco, porta)) {
        *erro = m_servidor->errorString();
        return false;
    }
    return true;
}

void SaidaTcp::envia(const QByteArray& quadro)
{
    // A disconnected socket deletes itself through deleteLater, which clears its QPointer. Until
    // then it is still listed, and the state check below skips it.
    m_clientes.removeIf([](const QPointer<QTcpSocket>& c) { return c.isNull(); });
    // Losses count per client: one frame that two stalled clients miss adds two.
    for (const auto& c : std::as_const(m_clientes)) {
        if (c->state() != QAbstractSocket::ConnectedState)
            continue;
        // A client that stopped reading does not make the simulator grow.
        if (c->bytesToWrite() > 64 * 1024)
            ++m_descartados;
        else
            c->write(quadro);
    }
}

QString SaidaTcp::descricao() const
{
    // The port comes from the server, so a request for port 0 shows the one actually assigned.
    return QStringLiteral("TCP %1:%2")
        .arg(m_servidor->serverAddress().toString())
        .arg(m_servidor->serverPort());
}

} // namespace tulka::simulador
