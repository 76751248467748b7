#pragma once

#include "ParametrizacaoPeriferico.h"
#include "ScaleServices.h"

class QObject;
class QTcpSocket;

namespace tulka {

// The scale connection of a weighing window. The device is the window's serial port
// (QSerialPort) or its TCP client (QTcpSocket); the window owns both.

// Configures and opens the device from the parameters. True only when a serial port
// was opened; a TCP client is only asked to connect (VerificaConexaoBalanca tells
// whether it did).
bool AbrePortaPeriferico(QObject* dispositivo, const TParametrizacaoPeriferico& parametros,
                         const ScaleServices& servicos = ScaleServices::global());

// Closes a serial port (its settings stored into PORT.INI first) or a TCP client.
void FechaPortaPeriferico(QObject* dispositivo);

// Gives a TCP client 600 ms (in two steps, events delivered) to connect; warns and
// returns false when it did not.
bool VerificaConexaoBalanca(QTcpSocket* cliente, const ScaleServices& servicos = ScaleServices::global());

} // namespace tulka
