/*
 * Lays out a weighing ticket by printing texts at fixed lines and columns. weighingTicket makes
 * the document, registers fixedTexts for its pages and then prints the values next to those
 * captions. A later text replaces an earlier one in the same cells, so each caption has a width
 * that ends before its value begins.
 */
#include "WeighingTicket.h"

#include "Formats.h"
#include "TicketTexts.h"

namespace tulka::ticket {

QString ticketWeight(double value, int width)
{
    // 12345.6 gives "12.345,60", nine characters, so one blank goes in front at width 10.
    return formatFloat(QStringLiteral("##,###,##0.00"), value).rightJustified(width, u' ');
}

PageSetup weighingTicketPage()
{
    return PageSetup{80, 36, Pitch::Cpi17, true};
}

namespace {

void fixedTexts(TextDocument& doc)
{
    const QString rule(54, u'_');
    const TextStyle b = TextStyle::Bold;
    doc.print(12, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Pesagem"), 9, true), b);
    doc.print(12, 25, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Data"), 5), b);
    doc.print(13, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Categoria"), 9), b);
    doc.print(14, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Placa"), 9, true), b);
    doc.print(15, 1, rule, b);
    doc.print(16, 20, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Data"), 7), b);
    doc.print(16, 28, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Hora"), 9), b);
    doc.print(16, 38, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Peso"), 7), b);
    doc.print(17, 1, rule, b);
    doc.print(18, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Peso Bruto"), 11), b);
    doc.print(18, 45, QStringLiteral("Kg"), b);
    doc.print(19, 1, QString(), b);
    doc.print(20, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Tara"), 10, true), b);
    doc.print(20, 45, QStringLiteral("Kg"), b);
    doc.print(21, 1, rule, b);
    doc.print(22, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Liquido"), 12), b);
    doc.print(22, 45, QStringLiteral("Kg"), b);
}

} // namespace

TextDocument weighingTicket(const WeighingTicketValues& v)
{
    TextDocument doc(weighingTicketPage());
    // Has to be set before the first print, because the first page gets its captions no later than
    // that.
    doc.onNewPage = fixedTexts;
    const TextStyle value = v.metodoC ? TextStyle::Condensed : TextStyle::Normal;
    const TextStyle net = v.metodoC ? TextStyle::BoldCondensed : TextStyle::Normal;
    doc.print(12, 11, v.codigo, value);
    doc.print(12, 31, plainDateTimeText(v.data), value);
    doc.print(13, 11, QStringLiteral(" "), value);
    doc.print(14, 11, v.placa, value);
    doc.print(18, 13, plainDateTimeText(v.dataPesoBruto), value);
    // Ten characters from column 34 end at 43, which leaves a blank before the "Kg" at 45.
    doc.print(18, 34, ticketWeight(v.pesoBruto), value);
    doc.print(20, 13, plainDateTimeText(v.dataTara), value);
    doc.print(20, 34, ticketWeight(v.tara), value);
    doc.print(22, 34, ticketWeight(v.pesoLiquido), net);
    // Characters 1-52, 53-104 and 105-156 take a line each and the rest is not printed; for a
    // shorter text mid() returns an empty string, which sets no cells.
    doc.print(26, 1, v.observacao.mid(0, 52), value);
    doc.print(27, 1, v.observacao.mid(52, 52), value);
    doc.print(28, 1, v.observacao.mid(104, 52), value);
    doc.print(31, 12, v.balanceiro, value);
    return doc;
}

} // namespace tulka::ticket
