#pragma once

#include <QCoreApplication>

namespace tulka::ticket {

// The translation context of the ticket printing texts.
struct TicketTexts
{
    Q_DECLARE_TR_FUNCTIONS(TicketTexts)
};

} // namespace tulka::ticket
