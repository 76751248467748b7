#pragma once

#include "ParametrizacaoPeriferico.h"
#include "ScaleServices.h"

class QSerialPort;

namespace tulka {

// Opens the port on the named device and gives it up to 31 x 4 ms to say something;
// returns what it sent (at most 1024 characters), or empty text. A device that cannot
// be opened gives empty text. The port's own signals are held meanwhile, so nothing
// else consumes the probe's data.
QString TestaLeituraPorta(QSerialPort& porta, const QString& nome);

// Has the server store the device name as the scale item's serial port (trimmed
// blank names are ignored). Errors of the store are passed on.
void GravaPortaDetectada(const TParametrizacaoPeriferico& parametros, const QString& nome,
                         const ScaleServices& servicos = ScaleServices::global());

// When the parameters ask for it (detectar_porta_serial = 1): probes the port's
// current device, then COM1 to COM20 until one answers. Warns when none does; stores
// the name that answered when it is not the configured one. The port stays open on
// the device that answered; the record in memory is not changed.
void DetectaPortaBalanca(const TParametrizacaoPeriferico& parametros, QSerialPort& porta,
                         const ScaleServices& servicos = ScaleServices::global());

} // namespace tulka
