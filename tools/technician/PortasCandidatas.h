#pragma once

#include <QList>
#include <QString>

namespace tulka::tecnico {

// A serial device the scale could be on, as this machine sees it just now.
struct PortaCandidata
{
    QString nome;    // "COM3", or the system's own name for a port outside the COM table
    QString caminho; // the device the name leads to
    bool existe = false;
    bool disponivel = false; // opened and closed again right now (no other program holds it)
    QString descricao;       // what the system says of it (driver, maker, serial number)
};

// COM1..COMquantidade through the serial device table, in order.
QList<PortaCandidata> portasCom(int quantidade);
// The serial ports the system lists (no pseudo-terminals), with the COM name that
// leads to each one among the first quantidade, when there is one.
QList<PortaCandidata> portasDoSistema(int quantidade);

} // namespace tulka::tecnico
