#pragma once

#include "ReceiptTicket.h"
#include "TicketDestination.h"
#include "WeighingTicket.h"

class QWidget;

namespace tulka::ticket {

enum class TicketOutput
{
    Printer, // the set-up dialog, then the raw ESC/P bytes to the chosen ticket printer
    Preview, // the print preview of the same page, printable on any printer of the system
};

// Prints or previews a ticket. Printer: the set-up dialog opens on the workstation's ticket
// printer (installation settings, [ticket]); cancelling it prints nothing and returns false.
// Preview: the modal print preview. Returns true when the ticket went out or was shown.
// A failed printing throws TicketPrintError, for the window's guarded handler to show.
bool printTicket(const TextDocument& ticket, TicketOutput output, const QString& title,
                 QWidget* parent = nullptr);

// The weighing ticket of a purchase order's weighing.
bool printWeighingTicket(const WeighingTicketValues& values, TicketOutput output, QWidget* parent = nullptr);
// The weighing ticket of a receipt in the installation's layout.
bool printReceiptTicket(const ReceiptTicketValues& values, ReceiptTicketLayout layout, TicketOutput output,
                        QWidget* parent = nullptr);

} // namespace tulka::ticket
