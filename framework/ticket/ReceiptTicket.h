#pragma once

#include "TextPage.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace tulka::ticket {

// One pen weighing of the receipt (a row of the receipt window's own `Q_Pesagem`:
// tulka_pec.lote_abate_pesagem of the receipt's items, newest first).
struct PenWeighingLine
{
    double numeroCurral = 0; // NUMERO_CURRAL
    double quantidade = 0;   // QUANTIDADE
    double peso = 0;         // PESO
};

// The values of a receipt's weighing ticket, from `Q_Ticket` (the truck weighing of the
// receipt joined with the receipt) and, for the 40-column layout, the pen weighings.
struct ReceiptTicketValues
{
    QString codigo;           // ID_PESAGEM_GADO, as the field's text
    QDateTime data;           // DATA
    QString placa;            // PLACA (the receipt's plate)
    double pesoBruto = 0;     // PESO_BRUTO (Null as 0)
    double tara = 0;          // TARA
    double pesoLiquido = 0;   // PESO_LIQUIDO
    QString observacao;       // OBSERVACAO (the receipt's)
    QString dataPesoBruto;    // DATA_PESO_BRUTO as 'DD/MM/YYYY'
    QString horarioPesoBruto; // "HORÁRIO PESO BRUTO" as 'HH24:MI'
    QString dataTara;         // DATA_TARA as 'DD/MM/YYYY'
    QString horarioTara;      // "HORÁRIO TARA" as 'HH24:MI'
    // The pen weighings; read only for "LAYOUT_B". Their totals (the query's total_peso and
    // total_quantidade) are the sums of these rows.
    std::vector<PenWeighingLine> currais;
};

// The installation's LAYOUT_TICKET_BALANCAO_RECEB: "LAYOUT_A", "LAYOUT_B", anything else.
enum class ReceiptTicketLayout
{
    LayoutA,
    LayoutB,
    Standard,
};
ReceiptTicketLayout receiptTicketLayout(const QString& setting);

// The page of a layout: "LAYOUT_B" 40 columns by 23 lines, plus the pen weighings and six
// when there is any; the others 80 columns by 25 lines.
PageSetup receiptTicketPage(ReceiptTicketLayout layout, size_t penWeighings = 0);

// Lays the ticket out in the given layout: the header on every page, then the body.
TextDocument receiptTicket(const ReceiptTicketValues& values, ReceiptTicketLayout layout);

} // namespace tulka::ticket
