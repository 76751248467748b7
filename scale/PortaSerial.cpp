#include "PortaSerial.h"

#include "SerialDeviceMap.h"

#include <QSerialPort>
#include <QVariant>

namespace tulka {

namespace {
constexpr const char* kNome = "tulkaNomeDispositivo";
constexpr const char* kPortName = "tulkaPortName";
} // namespace

void defineDispositivo(QSerialPort& porta, const QString& nome)
{
    porta.setPortName(SerialDeviceMap::instance().systemLocation(nome));
    porta.setProperty(kNome, nome);
    porta.setProperty(kPortName, porta.portName());
}

QString nomeDispositivo(const QSerialPort& porta)
{
    const QVariant nome = porta.property(kNome);
    if (nome.isValid() && porta.property(kPortName).toString() == porta.portName())
        return nome.toString();
    return porta.portName();
}

bool PortaSerialExiste(const QString& nome)
{
    const QString local = SerialDeviceMap::instance().systemLocation(nome);
    if (local.isEmpty())
        return false;
    // The serial-port class refuses a device another program holds (its lock) and
    // anything that is not a terminal device, which is what "exists" means here.
    QSerialPort teste;
    teste.setPortName(local);
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

} // namespace tulka
