#pragma once

#include "TextPage.h"

#include <QString>

namespace tulka::ticket {

struct TicketFiles
{
    QString pdf;  // the ticket as drawn on paper
    QString escp; // the raw bytes the dot-matrix printer receives
};

// Writes a ticket into a folder as "<baseName>.pdf" and "<baseName>.prn", without a window
// (a QGuiApplication is needed for the fonts; the offscreen platform serves). The folder is
// created when missing; files of the same name are replaced. Throws std::runtime_error with
// a message for the user when a file cannot be written.
TicketFiles exportTicket(const TextDocument& ticket, const QString& folder, const QString& baseName);

} // namespace tulka::ticket
