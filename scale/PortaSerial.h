#pragma once

#include <QString>

class QSerialPort;

namespace tulka {

// Points the port at a stored device name ("COM3" through the SerialDeviceMap, a
// path as given) and remembers that name, so it can be stored back as it was written.
void defineDispositivo(QSerialPort& porta, const QString& nome);
// The device name as the module writes it: the one given to defineDispositivo, or the
// port's own name when it was set some other way.
QString nomeDispositivo(const QSerialPort& porta);

// True when the named device exists and can be opened for reading and writing by this
// program alone just now (no other program holds it). It is closed again at once.
bool PortaSerialExiste(const QString& nome);

} // namespace tulka
