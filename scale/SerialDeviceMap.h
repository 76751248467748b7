#pragma once

#include <QHash>
#include <QString>

namespace tulka {

// Where a stored serial device name leads on this machine. "COMn" (any case) is the
// n-th serial device, /dev/ttyS(n-1), unless an entry says otherwise; any other name
// ("/dev/ttyUSB0", "ttyUSB0") is used as given. Entries come from the environment
// variable TULKA_SERIAL_MAP ("COM1=/dev/ttyUSB0;COM7=/tmp/scale") when the table is
// first used, and from set(); tests point them at pseudo-terminals.
class SerialDeviceMap
{
public:
    static SerialDeviceMap& instance();

    // The path to open for a stored name; empty for an empty name.
    QString systemLocation(const QString& nome) const;
    // n for "COMn" (n >= 1), otherwise 0.
    static int numeroCom(const QString& nome);

    void set(const QString& nomeCom, const QString& caminho);
    void remove(const QString& nomeCom);
    void clear();
    // Reads entries in the TULKA_SERIAL_MAP form; false when a part is malformed.
    bool carregaTexto(const QString& texto);

private:
    SerialDeviceMap();
    QHash<int, QString> m_entradas;
};

} // namespace tulka
