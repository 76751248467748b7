#pragma once

#include "TextPage.h"

#include <QDateTime>
#include <QString>

namespace tulka::ticket {

// The values of the weighing ticket of a purchase order, from the current row of the
// order's weighings (`Q_Pesagem`).
struct WeighingTicketValues
{
    QString codigo;          // ID_PESAGEM_GADO, as the field's text
    QDateTime data;          // "Data"
    QString placa;           // "Placa"
    QDateTime dataPesoBruto; // "Data Peso Bruto"
    double pesoBruto = 0;    // "Peso Bruto" (Null as 0)
    QDateTime dataTara;      // "Data Tara"
    double tara = 0;         // "Tara"
    double pesoLiquido = 0;  // "Peso Líquido"
    QString observacao;      // "Observação" (the whole text, not the 250-character column)
    QString balanceiro;      // "Balanceiro"
    // The installation's CALCULO_FATURAMENTO is METODO_C: values condensed, net weight bold.
    bool metodoC = false;
};

// The weight as the tickets print it: "##,###,##0.00" in the plant's locale, right-aligned
// in `width` characters; a longer text is kept whole.
QString ticketWeight(double value, int width = 10);

// The ticket's page: 80 columns at 17 characters per inch, 36 lines, accents transliterated.
PageSetup weighingTicketPage();

// Lays the ticket out: the fixed texts on every page, then the weighing's values.
TextDocument weighingTicket(const WeighingTicketValues& values);

} // namespace tulka::ticket
