#include "LeitorBalanca.h"

#include "NumeroTexto.h"
#include "PortaSerial.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>

#include <algorithm>

namespace tulka {

namespace {

QString delimitador(std::int32_t codigo)
{
    return codigo == 0 ? QString() : QString(caracterDoCodigo(codigo));
}

} // namespace

LeitorBalanca::LeitorBalanca(QObject* parent) : QObject(parent), m_divisor(1000)
{
    qRegisterMetaType<LeituraPeso>();
    m_relogio.start();
    m_temporizador.setSingleShot(true);
    m_temporizador.setTimerType(Qt::PreciseTimer);
    connect(&m_temporizador, &QTimer::timeout, this, &LeitorBalanca::interpretaVencidos);
}

void LeitorBalanca::setParametros(const TParametrizacaoPeriferico& parametros)
{
    m_parametros = parametros;
    if (m_parametros.Parametrizado) {
        m_divisor.setInicio(delimitador(m_parametros.CaracterInicio));
        m_divisor.setFim(delimitador(m_parametros.CaracterFim));
        // The Toledo check byte follows the end character and is part of the frame.
        m_divisor.setAposFim(
            m_parametros.DigitoVerificador && m_parametros.Balanca == QLatin1String("TOLEDO") ? 1 : 0);
    }
    ConfiguraObjBalanca(m_balanca, m_parametros);
}

void LeitorBalanca::setPortaSerial(QSerialPort* porta)
{
    if (m_porta)
        disconnect(m_porta, nullptr, this, nullptr);
    m_porta = porta;
    if (!porta)
        return;
    connect(porta, &QSerialPort::readyRead, this, [this] {
        if (m_porta)
            recebido(m_porta->readAll());
    });
    connect(porta, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { erroSerial(e); });
    // What arrived before the reader was attached raises no further notification.
    QMetaObject::invokeMethod(this, &LeitorBalanca::leDisponivel, Qt::QueuedConnection);
}

void LeitorBalanca::setClienteTcp(QTcpSocket* cliente)
{
    if (m_cliente)
        disconnect(m_cliente, nullptr, this, nullptr);
    m_cliente = cliente;
    if (!cliente)
        return;
    connect(cliente, &QTcpSocket::readyRead, this, [this] {
        if (m_cliente)
            recebido(m_cliente->readAll());
    });
    // Socket errors are not shown to the user; a closed connection is only reported.
    connect(cliente, &QTcpSocket::disconnected, this, &LeitorBalanca::clienteDesconectado);
    QMetaObject::invokeMethod(this, &LeitorBalanca::leDisponivel, Qt::QueuedConnection);
}

void LeitorBalanca::recebido(const QByteArray& bytes)
{
    if (m_suspenso || bytes.isEmpty())
        return;
    // The scale's bytes taken one for one as characters; TCP data is framed like the
    // serial port's, since a network read may hold part of a frame or several.
    const QStringList pacotes = m_divisor.alimenta(QString::fromLatin1(bytes));
    for (const QString& p : pacotes)
        ProcessaStringBalanca(p);
}

void LeitorBalanca::ProcessaStringBalanca(const QString& texto)
{
    if (m_suspenso)
        return;
    // Every packet goes through the queue, also with no wait: it is interpreted from the
    // event loop, so a reading slot that reads the port again (or a stream faster than
    // the slots) never nests one reading inside another and the order stays that of
    // arrival.
    const qint64 espera = std::max<qint64>(0, m_parametros.TempoEspera);
    m_pendentes.push_back({texto, m_relogio.elapsed() + espera});
    if (m_pendentes.size() > kMaxPendentes) {
        m_pendentes.pop_front();
        ++m_descartados;
    }
    if (!m_interpretando)
        agenda();
}

void LeitorBalanca::agenda()
{
    if (m_pendentes.empty()) {
        m_temporizador.stop();
        return;
    }
    const qint64 falta = m_pendentes.front().devido - m_relogio.elapsed();
    m_temporizador.start(int(std::clamp<qint64>(falta, 0, 24 * 3600 * 1000)));
}

void LeitorBalanca::interpretaVencidos()
{
    // One packet per turn of the event loop: timers, paints and the port's own reads
    // run between two readings however fast the scale sends.
    if (!m_pendentes.empty() && m_pendentes.front().devido <= m_relogio.elapsed()) {
        const QString texto = std::move(m_pendentes.front().texto);
        m_pendentes.pop_front();
        if (!m_suspenso) {
            const QPointer<LeitorBalanca> vivo(this);
            m_interpretando = true;
            ++m_profundidade;
            m_profundidadeMaxima = std::max(m_profundidadeMaxima, m_profundidade);
            if (m_parametros.TipoRotinaBalanca == QLatin1String("G"))
                ProcessaStringRotinaGenerica(texto);
            else
                ProcessaStringRotinaPadrao(texto);
            // A slot may have closed the window that owns this reader.
            if (!vivo)
                return;
            --m_profundidade;
            m_interpretando = false;
        }
    }
    agenda();
}

void LeitorBalanca::ProcessaStringRotinaPadrao(const QString& texto)
{
    LeStringBalanca(m_pesagem, m_parametros, texto);
    if (!m_pesagem.LeuString)
        return;
    const bool estavel = m_parametros.UtilizaEstabilizacaoBalancao == 1 ? m_pesagem.EstabilizadoModulo
                                                                        : m_pesagem.EstabilizadoSistema;
    publica({m_pesagem.Peso, estavel, m_pesagem.PesoTela, false});
}

void LeitorBalanca::ProcessaStringRotinaGenerica(const QString& texto)
{
    m_balanca.processarString(texto);
    publica({m_balanca.Peso(), m_balanca.PesoEstavel(),
             FloatToStrFNumero(m_balanca.Peso(), 10, m_balanca.CasasDecimaisPeso()), true});
}

void LeitorBalanca::publica(const LeituraPeso& l)
{
    const QPointer<LeitorBalanca> vivo(this);
    emit leitura(l);
    if (!vivo || !l.estavel || !m_porta || !m_porta->isOpen())
        return;
    // A stable weight clears the serial port's buffers. Readings here never wait in
    // the port (each is read as it comes and waits in the queue), so what the port's
    // input still holds are newer frames, read when the port reports them: only the
    // output side is cleared and no frame received is dropped.
    m_porta->clear(QSerialPort::Output);
}

void LeitorBalanca::leDisponivel()
{
    if (m_porta && m_porta->isOpen())
        recebido(m_porta->readAll());
    if (m_cliente && m_cliente->isOpen())
        recebido(m_cliente->readAll());
}

void LeitorBalanca::erroSerial(int erro)
{
    if (erro != QSerialPort::ReadError && erro != QSerialPort::ResourceError)
        return;
    if (!m_porta || !m_porta->isOpen())
        return;
    // The device is gone (cable pulled, converter off, the other end of a terminal
    // closed): every further read would fail the same way, so stop here, once.
    const QString nome = nomeDispositivo(*m_porta);
    const QString causa = m_porta->errorString();
    m_porta->close();
    m_divisor.limpa();
    const QString mensagem =
        QCoreApplication::translate("Rotinas", "A comunicação com a balança na porta \"%1\" foi "
                                               "interrompida e a porta foi fechada (%2).")
            .arg(nome, causa);
    // Told from the event loop, not from inside the port's own notification.
    QMetaObject::invokeMethod(
        this,
        [this, mensagem] {
            // The message box may run long enough for the window to be closed.
            const QPointer<LeitorBalanca> vivo(this);
            const ScaleServices& servicos = m_servicos ? *m_servicos : ScaleServices::global();
            servicos.mostra(MensagemBalanca::Tipo::CaixaAviso, mensagem, kTituloAdvertencia);
            if (vivo)
                emit conexaoPerdida(mensagem);
        },
        Qt::QueuedConnection);
}

} // namespace tulka
