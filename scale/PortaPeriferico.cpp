/*
 * Opens, closes and checks a weighing window's device, telling a serial port from a TCP client by
 * casting the object it is given. Opening closes the device first, and closing an open serial port
 * stores its settings in PORT.INI, which an open without parameters then reads back. A serial port
 * is opened before the call returns, while a TCP connection is only started, with its target noted
 * on the socket for a later check to wait for and name in its warning.
 */
#include "PortaPeriferico.h"

#include "Espera.h"
#include "PortaIni.h"
#include "PortaSerial.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>

#include <algorithm>
#include <array>

namespace tulka {

namespace {

// Dynamic properties that carry the requested host and port from abreTcp to
// VerificaConexaoBalanca, since a socket that never connected reports peer port 0.
constexpr const char* kHost = "tulkaHost";
constexpr const char* kPorta = "tulkaPorta";

// QSerialPort accepts other positive rates as custom ones, so this list is what keeps out a value
// such as 9601.
constexpr std::array<int, 15> kVelocidades = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                              19200, 38400, 56000, 57600, 115200, 128000, 256000};

QString traduz(const char* texto)
{
    return QCoreApplication::translate("Rotinas", texto);
}

// Runs while the port is closed: QSerialPort keeps these values and applies them when it is
// opened.
void configuraSerial(QSerialPort& porta, const TParametrizacaoPeriferico& p)
{
    defineDispositivo(porta, p.PortaComunicacao);
    // Values the port cannot take leave its current setting.
    if (std::find(kVelocidades.begin(), kVelocidades.end(), p.BitsSegundos) != kVelocidades.end())
        porta.setBaudRate(p.BitsSegundos);
    // The enum values equal the bit counts, so the range check is what makes the cast valid.
    if (p.BitsDados >= 5 && p.BitsDados <= 8)
        porta.setDataBits(QSerialPort::DataBits(p.BitsDados));
    // Unlike the other settings this one has no "leave as is" case: a value other than 1 or 1.5,
    // even 0, selects two stop bits. Both compared values are exact in binary, so equality works.
    if (p.BitsParada == 1)
        porta.setStopBits(QSerialPort::OneStop);
    else if (p.BitsParada == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
    switch (p.Paridade) {
    case TParidadePeriferico::ppNenhum:
        porta.setParity(QSerialPort::NoParity);
        break;
    case TParidadePeriferico::ppPar:
        porta.setParity(QSerialPort::EvenParity);
        break;
    case TParidadePeriferico::ppImpar:
        porta.setParity(QSerialPort::OddParity);
        break;
    case TParidadePeriferico::ppMarca:
        porta.setParity(QSerialPort::MarkParity);
        break;
    case TParidadePeriferico::ppEspaco:
        porta.setParity(QSerialPort::SpaceParity);
        break;
    }
    switch (p.ControleFluxo) {
    case TControleFluxo::cfNenhum:
        porta.setFlowControl(QSerialPort::NoFlowControl);
        break;
    case TControleFluxo::cfHardware:
        porta.setFlowControl(QSerialPort::HardwareControl);
        break;
    case TControleFluxo::cfSoftware:
        porta.setFlowControl(QSerialPort::SoftwareControl);
        break;
    }
}

bool abreSerial(QSerialPort& porta, const TParametrizacaoPeriferico& p, const ScaleServices& servicos)
{
    if (p.Parametrizado)
        configuraSerial(porta, p);
    else if (const QString pasta = PastaTemporaria(); !pasta.isEmpty())
        CarregaConfiguracaoPorta(porta, pasta + QStringLiteral("PORT.INI"));

    if (p.PortaComunicacao.isEmpty())
        return false;
    // The check opens and closes the device through a port of its own, so it has to come before
    // porta.open: once this port held the device, its lock would make the check fail.
    if (!PortaSerialExiste(p.PortaComunicacao)) {
        servicos.mostra(MensagemBalanca::Tipo::CaixaAviso,
                        traduz("Porta de Comunicação parametrizada ") + u'"' + p.PortaComunicacao + u'"' +
                            traduz(" não existe ou está indisponível."),
                        kTituloAdvertencia);
        return false;
    }
    // A failure to open here stays silent: the window remains usable by hand.
    if (!porta.open(QIODevice::ReadWrite))
        return false;
    // Drops what was already buffered, so reading starts with data that arrives after the opening.
    porta.clear(QSerialPort::AllDirections);
    return true;
}

void abreTcp(QTcpSocket& cliente, const TParametrizacaoPeriferico& p, const ScaleServices& servicos)
{
    // Ends a previous attempt at once, without waiting for unsent data, so that connectToHost
    // starts from an unconnected socket.
    cliente.abort();
    esperaSemTravar(250);
    cliente.setProperty(kHost, p.balancaIP);
    cliente.setProperty(kPorta, int(p.portaTcp()));
    cliente.connectToHost(p.balancaIP, p.portaTcp());
    // Most connection errors arrive later and are the window's to ignore; only one
    // that ends the attempt at once is reported here.
    if (cliente.state() == QAbstractSocket::UnconnectedState &&
        cliente.error() != QAbstractSocket::UnknownSocketError) {
        servicos.mostra(MensagemBalanca::Tipo::CaixaAviso,
                        traduz("Não foi possível abrir a porta de comunicação ") + u'"' + p.balancaIP + u':' +
                            QString::number(p.portaTcp()) + u'\n' + cliente.errorString(),
                        kTituloAdvertencia);
    }
}

} // namespace

bool AbrePortaPeriferico(QObject* dispositivo, const TParametrizacaoPeriferico& p,
                         const ScaleServices& servicos)
{
    PastaTemporaria();
    // Must precede the opening: a port still open would hold the lock that the existence check
    // runs into. It also writes the old settings, so a reopening without parameters loads the ones
    // just in use.
    FechaPortaPeriferico(dispositivo);
    if (auto* porta = qobject_cast<QSerialPort*>(dispositivo))
        return abreSerial(*porta, p, servicos);
    if (auto* cliente = qobject_cast<QTcpSocket*>(dispositivo)) {
        abreTcp(*cliente, p, servicos);
        return false;
    }
    // A null device ends here too, because qobject_cast returns null for it.
    servicos.mostra(MensagemBalanca::Tipo::CaixaAviso,
                    traduz("Dispositivo desconhecido.") + u'\n' +
                        traduz("Entre em contato com o suporte técnico!"),
                    kTituloAdvertencia);
    return false;
}

void FechaPortaPeriferico(QObject* dispositivo)
{
    if (auto* porta = qobject_cast<QSerialPort*>(dispositivo)) {
        // A port that is not open stores nothing, so PORT.INI keeps the settings of the last one
        // that was.
        if (!porta->isOpen())
            return;
        GravaConfiguracaoPorta(*porta, QString(), QStringLiteral("PORT.INI"));
        // Has to come before close, because QSerialPort refuses to clear a port that is not open.
        porta->clear(QSerialPort::AllDirections);
        porta->close();
        return;
    }
    if (auto* cliente = qobject_cast<QTcpSocket*>(dispositivo)) {
        if (cliente->state() == QAbstractSocket::UnconnectedState)
            return;
        // disconnectFromHost alone may linger until pending data is written; abort then drops that
        // data and leaves the socket unconnected on return.
        cliente->disconnectFromHost();
        cliente->abort();
    }
}

bool VerificaConexaoBalanca(QTcpSocket* cliente, const ScaleServices& servicos)
{
    if (!cliente)
        return false;
    // Both pauses run in full even when the connection is already up, so each call costs at least
    // 600 ms.
    esperaSemTravar(300);
    processaEventosPendentes();
    esperaSemTravar(300);
    processaEventosPendentes();
    if (cliente->state() == QAbstractSocket::ConnectedState)
        return true;
    const QVariant host = cliente->property(kHost);
    const QVariant porta = cliente->property(kPorta);
    servicos.mostra(MensagemBalanca::Tipo::CaixaAviso,
                    traduz("Porta de Comunicação parametrizada ") + u'"' +
                        (host.isValid() ? host.toString() : cliente->peerName()) + u':' +
                        QString::number(porta.isValid() ? porta.toInt() : cliente->peerPort()) + u'"' +
                        traduz(" não existe ou está indisponível."),
                    kTituloAdvertencia);
    return false;
}

} // namespace tulka
