#pragma once

#include <QString>

class QSerialPort;

namespace tulka {

// The module's work folder under the user's temporary folder, ending with "/": the
// temporary folder followed by "QUENDRAL" ("/tmp/TULKA/" when the system reports no
// usable temporary folder). Created with its parents when missing. The folder must be
// a real folder of this user, readable by no one else: in a temporary folder shared
// by every user anyone could otherwise plant the file this module reads its port
// from, or a link it would write through. When the usual folder is a link, belongs to
// someone else or is open to others, a fresh private "QUENDRAL-XXXXXX" folder is made
// (once per run) and the log says so. Empty text only when not even that can be made.
QString PastaTemporaria();

// Writes the port's basic settings (device name, baud rate, stop bits, data bits,
// parity, flow control) into folder + file name, in the INI section named after the
// port object ("ComPort" when it has no name); other sections of the file are kept.
// A blank folder means PastaTemporaria. Returns false on failure; callers ignore it.
bool GravaConfiguracaoPorta(QSerialPort& porta, const QString& pasta, const QString& arquivo);

// Loads what GravaConfiguracaoPorta stored for this port object; settings missing
// from the file, or unreadable, stay as they are. False when nothing was found.
bool CarregaConfiguracaoPorta(QSerialPort& porta, const QString& caminhoArquivo);

} // namespace tulka
