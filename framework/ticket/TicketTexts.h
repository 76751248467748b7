#pragma once

#include <QCoreApplication>

namespace tulka::ticket {

// The translation context of the ticket printing texts.
struct TicketTexts
{
    Q_DECLARE_TR_FUNCTIONS(TicketTexts)
};

// A fixed text of a ticket in the session's language, kept to the room the layout gives it:
// cut to `largura` characters and, when `direita`, padded on the left to that width (as
// "  Pesagem" stands in front of its value). Positions never move: a longer translation is
// cut rather than cover a value. The Portuguese text comes out exactly as the layout has it.
inline QString textoFixo(const char* texto, int largura, bool direita = false)
{
    const QString traduzido = TicketTexts::tr(texto).left(largura);
    return direita ? traduzido.rightJustified(largura, u' ') : traduzido;
}

} // namespace tulka::ticket
