/*
 * Keeps one scale connection, serial or TCP, and turns its readings into display updates, signals
 * and answers to weight requests. Readings come from m_leitor into recebeu, which refreshes the
 * last reading, restarts the silence timer and answers a pending request; losses from the reader,
 * the socket or that timer meet in perdeu. m_conectado, m_pedido and m_usado hold the state:
 * whether a scale is heard, whether someone waits, and which stored weight must leave first. A
 * request ends through respondePedido, falhaPedido or cancelaPedido, and the last of these is
 * silent.
 */
#include "PesagemAoVivo.h"

#include "DeteccaoPorta.h"
#include "DialogoPortaSerial.h"
#include "PortaPeriferico.h"
#include "PortaSerial.h"
#include "VisorPeso.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace tulka {

PesagemAoVivo::PesagemAoVivo(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<PesoCapturado>();
    // The section of PORT.INI the weighing windows share.
    m_porta.setObjectName(QStringLiteral("ComPortBalanca"));
    m_cliente.setObjectName(QStringLiteral("ssClientBalanca"));
    m_prazo.setSingleShot(true);
    m_silencio.setSingleShot(true);
    m_silencio.setInterval(kSilencioPadraoMs);
    connect(&m_leitor, &LeitorBalanca::leitura, this, &PesagemAoVivo::recebeu);
    // The true says the user has already been shown this loss, so a waiting request ends with an
    // empty message instead of a second warning.
    connect(&m_leitor, &LeitorBalanca::conexaoPerdida, this,
            [this](const QString& mensagem) { perdeu(mensagem, true); });
    connect(&m_leitor, &LeitorBalanca::clienteDesconectado, this,
            [this] { perdeu(tr("A balança (conversor de rede) encerrou a conexão.")); });
    connect(&m_cliente, &QTcpSocket::connected, this, [this] {
        conectou(tr("Balança conectada em %1:%2").arg(m_parametros.balancaIP).arg(m_parametros.portaTcp()));
    });
    // Failures while still connecting are left to abre, which reports them itself. Once perdeu has
    // run, m_conectado is false and a later socket error is not told again.
    connect(&m_cliente, &QAbstractSocket::errorOccurred, this, [this] {
        if (m_conectado && m_cliente.state() != QAbstractSocket::ConnectedState)
            perdeu(m_cliente.errorString());
    });
    // Runs when a request has waited its whole time. With m_usado set the scale may well be stable
    // but still shows the stored weight, which calls for another message. The default 10000 ms is
    // shown as "10".
    connect(&m_prazo, &QTimer::timeout, this, [this] {
        const QString segundos = QString::number(m_prazo.interval() / 1000.0, 'f', 0);
        if (m_usado)
            falhaPedido(
                tr("A balança ainda mostra o peso que já foi gravado. Aguarde uma nova leitura estável "
                   "(retire os animais pesados ou coloque os próximos) e tente novamente."));
        else
            falhaPedido(tr("Nenhum peso estável da balança em %1 s. Confira se o veículo está parado sobre a "
                           "balança e tente novamente.")
                            .arg(segundos));
    });
    connect(&m_silencio, &QTimer::timeout, this, [this] {
        if (m_conectado)
            perdeu(
                tr("A balança não envia leituras há %1 s.").arg(m_silencio.interval() / 1000.0, 0, 'f', 0));
    });
}

PesagemAoVivo::~PesagemAoVivo()
{
    // The reader lets go of both devices before they are closed. Unlike fecha, this neither fails
    // a pending request nor clears the display.
    m_leitor.setPortaSerial(nullptr);
    m_leitor.setClienteTcp(nullptr);
    if (m_portaDosParametros)
        m_porta.close();
    FechaPortaPeriferico(&m_porta);
    m_cliente.abort();
}

void PesagemAoVivo::setVisor(VisorPeso* visor)
{
    m_visor = visor;
}

void PesagemAoVivo::setServicos(const ScaleServices* servicos)
{
    m_servicos = servicos;
    m_leitor.setServicos(servicos);
}

void PesagemAoVivo::setSilencioMs(int ms)
{
    m_silencio.setInterval(ms);
}

const ScaleServices& PesagemAoVivo::servicos() const
{
    return m_servicos ? *m_servicos : ScaleServices::global();
}

bool PesagemAoVivo::abre(const TParametrizacaoPeriferico& p)
{
    // Start from a closed state: fecha ends a pending request and suspends the reader, which is
    // why setSuspenso(false) has to follow.
    fecha();
    m_parametros = p;
    m_leitor.setParametros(p);
    m_leitor.setSuspenso(false);
    if (!p.Parametrizado) {
        Q_EMIT statusMudou(tr("Balança não parametrizada"));
        return false;
    }
    if (p.balancaComunicacao == QLatin1String("I")) {
        m_leitor.setClienteTcp(&m_cliente);
        AbrePortaPeriferico(&m_cliente, p, servicos());
        if (!VerificaConexaoBalanca(&m_cliente, servicos())) {
            perdeu(tr("Sem conexão com a balança em %1:%2").arg(p.balancaIP).arg(p.portaTcp()));
            return false;
        }
        conectou(tr("Balança conectada em %1:%2").arg(p.balancaIP).arg(p.portaTcp()));
        return true;
    }
    // Serial is used only for exactly "S" on a workstation that has a port; anything else means
    // the weight is typed, which is told as status and not as a loss.
    if (p.TerminalSemPortaSerial != 0 || p.balancaComunicacao != QLatin1String("S")) {
        Q_EMIT statusMudou(tr("Estação sem balança serial: peso digitado"));
        return false;
    }
    m_leitor.setPortaSerial(&m_porta);
    AbrePortaPeriferico(&m_porta, p, servicos());
    // A detection that throws is only shown as a warning. Whether abre succeeds is decided below
    // by the port being open.
    try {
        DetectaPortaBalanca(p, m_porta, servicos());
    } catch (const std::exception& e) {
        servicos().mostra(MensagemBalanca::Tipo::CaixaAviso, QString::fromUtf8(e.what()), kTituloAdvertencia);
    }
    if (!m_porta.isOpen()) {
        perdeu(tr("Porta da balança \"%1\" fechada").arg(p.PortaComunicacao));
        return false;
    }
    conectou(tr("Balança conectada na porta %1").arg(nomeDispositivoBalanca()));
    return true;
}

// Closing on purpose is not a loss, so conexaoPerdida is not emitted. m_usado is kept: after
// reopening, the stored weight still has to leave the scale before another is given.
void PesagemAoVivo::fecha()
{
    m_silencio.stop();
    if (m_pedido)
        falhaPedido(tr("A leitura da balança foi encerrada."));
    // Packets still waiting in the pipeline are not shown once the scale is closed.
    m_leitor.setSuspenso(true);
    m_leitor.setPortaSerial(nullptr);
    m_leitor.setClienteTcp(nullptr);
    // Closed here first, so that FechaPortaPeriferico finds the port already closed and does not
    // store the settings of a port that belongs to the parameters.
    if (m_portaDosParametros && m_porta.isOpen()) {
        m_porta.clear(QSerialPort::AllDirections);
        m_porta.close();
    }
    FechaPortaPeriferico(&m_porta);
    FechaPortaPeriferico(&m_cliente);
    m_conectado = false;
    m_ultima.reset();
    if (m_visor)
        m_visor->limpa();
}

bool PesagemAoVivo::configuraPorta(QWidget* pai)
{
    if (m_parametros.balancaComunicacao == QLatin1String("I"))
        return false;
    // The dialog changes the port's settings and needs it closed, with the reader detached while
    // the dialog runs its own event loop.
    m_leitor.setPortaSerial(nullptr);
    FechaPortaPeriferico(&m_porta);
    // The silence timer is not stopped here; should it fire while the dialog is open, its handler
    // sees this false and reports nothing.
    m_conectado = false;
    const bool aceito = DialogoPortaSerial::configura(m_porta, pai);
    // From here cancel and OK go the same way: the port is opened again. The result tells only
    // whether OK was pressed, not whether the port opened.
    m_leitor.setPortaSerial(&m_porta);
    if (m_portaDosParametros && m_parametros.Parametrizado) {
        // The workstation's parameters name the port and its settings, whatever was chosen.
        if (!AbrePortaPeriferico(&m_porta, m_parametros, servicos()) || !m_porta.isOpen()) {
            perdeu(tr("Porta da balança \"%1\" fechada").arg(m_parametros.PortaComunicacao));
            return aceito;
        }
        conectou(tr("Balança conectada na porta %1").arg(nomeDispositivoBalanca()));
        return aceito;
    }
    if (!m_porta.open(QIODevice::ReadWrite)) {
        perdeu(tr("Não foi possível abrir a porta \"%1\": %2")
                   .arg(nomeDispositivoBalanca(), m_porta.errorString()));
        return aceito;
    }
    m_porta.clear(QSerialPort::AllDirections);
    conectou(tr("Balança conectada na porta %1").arg(nomeDispositivoBalanca()));
    return aceito;
}

QString PesagemAoVivo::nomeDispositivoBalanca() const
{
    return nomeDispositivo(m_porta);
}

void PesagemAoVivo::conectou(const QString& status)
{
    m_conectado = true;
    m_silencio.start();
    Q_EMIT statusMudou(status);
}

// Safe to reach more than once for the same loss: display and status are refreshed each time, but
// conexaoPerdida goes out only when the scale was connected before. A failed abre therefore gives
// a status and no conexaoPerdida.
void PesagemAoVivo::perdeu(const QString& mensagem, bool avisado)
{
    const bool estava = m_conectado;
    m_conectado = false;
    m_silencio.stop();
    // The last weight is no longer what is on the scale.
    m_ultima.reset();
    if (m_visor)
        m_visor->mostraSemComunicacao(mensagem);
    Q_EMIT statusMudou(tr("Sem comunicação com a balança: %1").arg(mensagem));
    if (estava)
        Q_EMIT conexaoPerdida(mensagem);
    // A pending request ends; its wait says nothing more when the loss was just shown.
    if (m_pedido)
        falhaPedido(avisado ? QString() : tr("Sem comunicação com a balança: %1").arg(mensagem));
}

// The order matters: reconnect, release the stored weight, record, show, emit, and answer last. A
// reading that releases m_usado can thus answer the pending request itself, and listeners of
// leitura see the weight before the request ends.
void PesagemAoVivo::recebeu(const LeituraPeso& l)
{
    if (!m_conectado) {
        // A scale that fell silent speaks again; what was read before a device went
        // away does not bring it back.
        if (!m_porta.isOpen() && m_cliente.state() != QAbstractSocket::ConnectedState)
            return;
        conectou(tr("Balança conectada"));
    }
    // The scale left the weight already stored: the next stable reading is a new weighing.
    if (m_usado && (!l.estavel || l.peso == 0 ||
                    qAbs(l.peso - *m_usado) > qMax(0.0, m_parametros.VariacaoVerificacaoPeso)))
        m_usado.reset();
    m_ultima = l;
    m_quandoUltima = QDateTime::currentDateTime();
    // Age is measured with an elapsed timer, not with m_quandoUltima, so setting the computer's
    // clock does not make a reading look fresh or old.
    m_relogioUltima.start();
    m_silencio.start();
    if (m_visor)
        m_visor->mostraPeso(l.texto, l.estavel);
    Q_EMIT leitura(l);
    if (m_pedido && l.estavel && !m_usado)
        respondePedido({l.peso, l.texto, m_quandoUltima});
}

// Example with a tolerance of 10: after storing 1500, a stable 1505 differs by 5 and is still held
// back; a stable 1520 differs by 20 and counts as a new weighing. A negative tolerance works as 0.
void PesagemAoVivo::pesoUsado(double peso)
{
    m_usado = peso;
}

// The answer can be emitted before this returns, either as a failure without connection or as a
// weight still fresh, so connect to the signals first. A request already pending is dropped
// without a signal.
void PesagemAoVivo::pedePesoEstavel(int prazoMs)
{
    if (m_pedido)
        cancelaPedido();
    if (!m_conectado) {
        Q_EMIT pesoNaoObtido(tr("Sem comunicação com a balança: nenhum peso pode ser lido."));
        return;
    }
    m_pedido = true;
    // With the default limit of 1000 ms, a stable reading 800 ms old answers at once; one 1200 ms
    // old does not, and the request waits for the next.
    if (!m_usado && m_ultima && m_ultima->estavel && m_relogioUltima.isValid() &&
        m_relogioUltima.elapsed() <= m_frescorMs) {
        respondePedido({m_ultima->peso, m_ultima->texto, m_quandoUltima});
        return;
    }
    // A time-out of zero or less becomes 1 ms, so the request still ends through the timer.
    m_prazo.start(std::max(1, prazoMs));
}

void PesagemAoVivo::cancelaPedido()
{
    m_pedido = false;
    m_prazo.stop();
}

// The request is cleared before the signal, here and in falhaPedido, so a slot may ask for a new
// weight at once; clearing afterwards would cancel that new request.
void PesagemAoVivo::respondePedido(const PesoCapturado& p)
{
    cancelaPedido();
    Q_EMIT pesoEstavelObtido(p);
}

void PesagemAoVivo::falhaPedido(const QString& mensagem)
{
    cancelaPedido();
    Q_EMIT pesoNaoObtido(mensagem);
}

// Wraps the signals in a local dialog. The result lands in obtido or falha; pressing Cancelar
// fills neither, so the caller gets nothing and no warning is shown.
std::optional<PesoCapturado> PesagemAoVivo::aguardaPesoEstavel(QWidget* pai, int prazoMs)
{
    std::optional<PesoCapturado> obtido;
    QString falha;
    QDialog dialogo(pai);
    dialogo.setObjectName(QStringLiteral("dlgAguardaPesoEstavel"));
    dialogo.setWindowTitle(tr("Balança"));
    auto* texto = new QLabel(tr("Aguardando peso estável da balança..."), &dialogo);
    auto* visor = new VisorPeso(&dialogo);
    if (m_ultima)
        visor->mostraPeso(m_ultima->texto, m_ultima->estavel);
    auto* cancelar = new QPushButton(tr("Cancelar"), &dialogo);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(texto);
    layout->addWidget(visor);
    layout->addWidget(cancelar);
    connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    const auto c1 = connect(this, &PesagemAoVivo::leitura, visor,
                            [visor](const LeituraPeso& l) { visor->mostraPeso(l.texto, l.estavel); });
    const auto c2 = connect(this, &PesagemAoVivo::pesoEstavelObtido, &dialogo, [&](const PesoCapturado& p) {
        obtido = p;
        dialogo.accept();
    });
    const auto c3 = connect(this, &PesagemAoVivo::pesoNaoObtido, &dialogo, [&](const QString& m) {
        falha = m;
        dialogo.reject();
    });
    // Comes after the connections because it may answer on the spot. Then m_pedido is already
    // false and the dialog is never shown.
    pedePesoEstavel(prazoMs);
    if (m_pedido) {
        // Queued, so that it is delivered by the event loop exec starts, when the dialog is up.
        QMetaObject::invokeMethod(
            this, [this, &dialogo] { Q_EMIT esperaMostrada(&dialogo); }, Qt::QueuedConnection);
        // The nested event loop may destroy this object, for example along with its window. After
        // that no member may be touched, hence the early return.
        const QPointer<PesagemAoVivo> vivo(this);
        dialogo.exec();
        if (!vivo)
            return std::nullopt;
        // After Cancelar the request is still pending; without this its timer would fire later and
        // emit a failure nobody waits for.
        cancelaPedido();
    }
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    if (!obtido && !falha.isEmpty())
        servicos().mostra(MensagemBalanca::Tipo::CaixaAviso, falha, kTituloAdvertencia);
    return obtido;
}

} // namespace tulka
