#include "ApoioTeste.h"

#include "SerialDeviceMap.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tulka::teste {

PtyPar::PtyPar()
{
    int escravo = -1;
    char nome[256] = {};
    if (::openpty(&m_mestre, &escravo, nome, nullptr, nullptr) != 0)
        qFatal("openpty failed");
    termios t{};
    ::tcgetattr(escravo, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(escravo, TCSANOW, &t);
    // The slave is opened by the code under test; our handle is not needed.
    ::close(escravo);
    ::fcntl(m_mestre, F_SETFL, ::fcntl(m_mestre, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_mestre, F_SETFD, FD_CLOEXEC);
    m_escravo = QString::fromLocal8Bit(nome);
}

PtyPar::~PtyPar()
{
    fechaMestre();
}

// The master is non-blocking, so a write may take only part of the data and the loop continues
// from there. An error other than a full buffer abandons the rest silently.
void PtyPar::escreve(const QByteArray& dados)
{
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::write(m_mestre, dados.constData() + feito, size_t(dados.size() - feito));
        if (n > 0) {
            feito += n;
        } else if (errno == EAGAIN) {
            // Full: let the reader, which runs on this thread, drain it.
            QCoreApplication::processEvents();
            ::usleep(200);
        } else {
            return;
        }
    }
}

QByteArray PtyPar::le()
{
    QByteArray r;
    char buf[1024];
    ssize_t n;
    // Ends when nothing is waiting or the other side is gone; both look the same to the caller,
    // who gets what was read so far.
    while ((n = ::read(m_mestre, buf, sizeof buf)) > 0)
        r.append(buf, n);
    return r;
}

void PtyPar::fechaMestre()
{
    if (m_mestre >= 0)
        ::close(m_mestre);
    // Marks the descriptor as closed, so the destructor does not close it again after a test has
    // done so.
    m_mestre = -1;
}

Simulador::Simulador(const QStringList& argumentos) : m_processo(std::make_unique<QProcess>())
{
    m_processo->setProcessChannelMode(QProcess::SeparateChannels);
    m_processo->start(QStringLiteral(TULKA_SCALE_SIMULATOR), argumentos);
    if (!m_processo->waitForStarted(5000))
        return;
    // One deadline covers the whole start-up. Output can arrive in pieces, so it is accumulated
    // and searched as a whole; "READY" split over two reads is still found.
    const QDeadlineTimer prazo(10000);
    while (!m_saida.contains(QLatin1String("READY")) && !prazo.hasExpired()) {
        if (!m_processo->waitForReadyRead(int(prazo.remainingTime())))
            break;
        m_saida += QString::fromLocal8Bit(m_processo->readAllStandardOutput());
    }
    const auto pty = QRegularExpression(QStringLiteral("PTY (\\S+)")).match(m_saida);
    if (pty.hasMatch())
        m_pty = pty.captured(1);
    const auto tcp = QRegularExpression(QStringLiteral("TCP \\S+:(\\d+)")).match(m_saida);
    if (tcp.hasMatch())
        m_porta = quint16(tcp.captured(1).toUInt());
    // Depends on READY alone: a PTY or TCP line without it still fills in the address but leaves
    // the simulator counted as not started.
    m_iniciado = m_saida.contains(QLatin1String("READY"));
}

Simulador::~Simulador()
{
    termina();
}

int Simulador::naoEntregues()
{
    if (!m_processo->waitForFinished(20000))
        return -1;
    // Reading empties the error channel, so a later erros() no longer returns this text. The
    // result is also -1 when the process ended without printing the count.
    const auto m = QRegularExpression(QStringLiteral("(\\d+) not delivered"))
                       .match(QString::fromLocal8Bit(m_processo->readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString Simulador::erros()
{
    m_processo->waitForFinished(10000);
    return QString::fromLocal8Bit(m_processo->readAllStandardError());
}

void Simulador::termina()
{
    if (m_processo->state() == QProcess::NotRunning)
        return;
    // Asks first and kills after 5 seconds; the last wait lets QProcess see the exit before it is
    // destroyed.
    m_processo->terminate();
    if (!m_processo->waitForFinished(5000))
        m_processo->kill();
    m_processo->waitForFinished(2000);
}

ServicosGravados::ServicosGravados()
{
    // The callbacks capture this, so copies of servicos must not be called after this object is
    // gone.
    servicos.mostraMensagem = [this](const MensagemBalanca& m) {
        mensagens << m;
    };
    servicos.gravaPortaSerial = [this](const QVariant& id, const QString& porta) {
        portasGravadas << qMakePair(id, porta);
    };
    servicos.aoTestarPorta = [this](const QString& nome) {
        portasTestadas << nome;
    };
}

void ServicosGravados::instalaGlobal()
{
    // Only the first call saves the previous services; a repeated call would otherwise save this
    // object's own and restore them at the end.
    if (!m_global)
        m_anterior = ScaleServices::global();
    m_global = true;
    ScaleServices::global() = servicos;
}

ServicosGravados::~ServicosGravados()
{
    // Without this the global callbacks would point into a destroyed object.
    if (m_global)
        ScaleServices::global() = m_anterior;
}

TParametrizacaoPeriferico parametrosDoModelo(const QString& modelo)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM1");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.UtilizaEstabilizacaoBalancao = 1;
    // Any other model name falls to the last branch, which leaves Balanca and CaracterInicio at
    // their defaults.
    if (modelo == QLatin1String("toledo") || modelo == QLatin1String("lider")) {
        p.Balanca = modelo.toUpper();
        p.TipoRotinaBalanca = QStringLiteral("P");
        p.CaracterInicio = 2;
        p.CaracterEstab = QStringLiteral("E");
        if (modelo == QLatin1String("toledo")) {
            p.CaracterFim = 13;
            p.PosicoesInicioEstab = 1;
            p.PosicoesInicioPeso = 2;
            p.TamanhoString = 6;
        } else {
            p.CaracterFim = 3;
            p.PosicoesInicioEstab = 8;
            p.PosicoesInicioPeso = 1;
            p.TamanhoString = 7;
        }
    } else {
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.CaracterFim = 10;
        p.CaracterEstab = QStringLiteral("S");
        p.PosicoesInicioEstab = 1;
        p.PosicoesInicioPeso = 7;
        p.TamanhoString = 7;
    }
    return p;
}

void mapeiaComsInexistentes(const QString& dir)
{
    auto& mapa = SerialDeviceMap::instance();
    mapa.clear();
    // Explicit entries are needed because an unmapped COM1 would lead to /dev/ttyS0, possibly a
    // real device.
    for (int n = 1; n <= 20; ++n)
        mapa.set(QStringLiteral("COM%1").arg(n), dir + QStringLiteral("/sem-dispositivo-COM%1").arg(n));
}

} // namespace tulka::teste
