/*
 * Takes two snapshots of the machine's serial ports, one starting from COM names and one from the
 * ports Qt enumerates. Both go through SerialDeviceMap, the second in reverse, to give a listed
 * port its COM name. Nothing is cached, so a call sees a device just plugged in.
 */
#include "PortasCandidatas.h"

#include "PortaSerial.h"
#include "SerialDeviceMap.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

namespace tulka::tecnico {

namespace {

// Follows symbolic links so that a link and its device compare equal. A missing path has no
// canonical form and is kept as given.
QString caminhoReal(const QString& caminho)
{
    const QString real = QFileInfo(caminho).canonicalFilePath();
    return real.isEmpty() ? caminho : real;
}

} // namespace

QList<PortaCandidata> portasCom(int quantidade)
{
    QList<PortaCandidata> r;
    for (int n = 1; n <= quantidade; ++n) {
        PortaCandidata c;
        c.nome = QStringLiteral("COM%1").arg(n);
        c.caminho = SerialDeviceMap::instance().systemLocation(c.nome);
        c.existe = QFileInfo::exists(c.caminho);
        c.disponivel = c.existe && PortaSerialExiste(c.nome);
        r << c;
    }
    return r;
}

QList<PortaCandidata> portasDoSistema(int quantidade)
{
    QList<PortaCandidata> r;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        PortaCandidata c;
        c.caminho = info.systemLocation();
        c.nome = info.portName();
        for (int n = 1; n <= quantidade; ++n) {
            const QString com = QStringLiteral("COM%1").arg(n);
            // The lowest matching number wins; without a match the system's name stays.
            if (caminhoReal(SerialDeviceMap::instance().systemLocation(com)) == caminhoReal(c.caminho)) {
                c.nome = com;
                break;
            }
        }
        c.existe = true;
        c.disponivel = PortaSerialExiste(c.caminho);
        QStringList partes;
        for (const QString& s : {info.description(), info.manufacturer()})
            if (!s.isEmpty())
                partes << s;
        if (!info.serialNumber().isEmpty())
            partes << QStringLiteral("nº de série %1").arg(info.serialNumber());
        c.descricao = partes.join(QStringLiteral(", "));
        r << c;
    }
    return r;
}

} // namespace tulka::tecnico
