/*
 * Lays out a receipt's weighing ticket as texts at fixed lines and columns. The layout picks a
 * header function, installed as the document's onNewPage, and a body function that prints the
 * values. The body's first print opens the page, which runs the header before any value is placed.
 * Captions and values share one set of coordinates, so a line moved in a header must move in its
 * body too.
 */
#include "ReceiptTicket.h"

#include "Formats.h"
#include "TicketTexts.h"
#include "WeighingTicket.h"

namespace tulka::ticket {

namespace {

constexpr TextStyle B = TextStyle::Bold;
constexpr TextStyle C = TextStyle::Condensed;
constexpr TextStyle BC = TextStyle::BoldCondensed;

QString count(double value)
{
    return formatFloat(QStringLiteral("##,###,##0"), value);
}

void headerA(TextDocument& doc)
{
    doc.print(5, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Pesagem"), 9, true), BC);
    doc.print(5, 25, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Data"), 6), BC);
    doc.print(6, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Categoria"), 10), BC);
    doc.print(7, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Placa"), 9, true), BC);
    doc.print(8, 1, QString(75, u'_'), C);
    doc.print(9, 10, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Data"), 5), BC);
    doc.print(9, 16, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Hora"), 8), BC);
    doc.print(9, 36, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Peso"), 8), BC);
    doc.print(10, 1, QString(76, u'_'), C);
    doc.print(11, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Peso Bruto"), 13), BC);
    doc.print(11, 45, QStringLiteral("Kg"), BC);
    doc.print(12, 1, QString(), BC);
    doc.print(13, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Tara"), 10, true), BC);
    doc.print(13, 45, QStringLiteral("Kg"), BC);
    doc.print(14, 1, QString(76, u'_'), C);
    doc.print(15, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Liquido"), 12), BC);
    doc.print(15, 45, QStringLiteral("Kg"), BC);
}

// Needs headerA installed as onNewPage, since the captions come from the page this first print
// opens.
void bodyA(TextDocument& doc, const ReceiptTicketValues& v)
{
    doc.print(5, 12, v.codigo, C);
    doc.print(5, 32, plainDateTimeText(v.data), C);
    doc.print(6, 12, QStringLiteral(" "), C);
    doc.print(7, 12, v.placa, C);
    doc.print(11, 15, v.dataPesoBruto, C);
    doc.print(11, 26, v.horarioPesoBruto, C);
    doc.print(11, 35, ticketWeight(v.pesoBruto), C);
    doc.print(13, 15, v.dataTara, C);
    doc.print(13, 26, v.horarioTara, C);
    doc.print(13, 35, ticketWeight(v.tara), C);
    doc.print(15, 35, ticketWeight(v.pesoLiquido), BC);
    doc.print(19, 1, v.observacao, C);
}

// Captions shared by LAYOUT_B and the standard layout. Those ending at column 11 leave column 12
// blank before values that start at 13.
void header(TextDocument& doc)
{
    const QString dashes(40, u'-');
    doc.print(4, 1, dashes);
    // The captions end where the Portuguese ones end, next to their values.
    doc.printRight(5, 11, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Pesagem:"), 11), B);
    doc.printRight(5, 30, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Data:"), 15), B);
    doc.printRight(6, 30, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Hora:"), 15), B);
    doc.print(7, 1, dashes);
    doc.printRight(8, 11, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Placa:"), 11), B);
    doc.print(9, 1, dashes);
    doc.print(11, 1, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Peso Bruto:"), 20), B);
    doc.printRight(12, 11, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Tara:"), 11), B);
    doc.printRight(13, 40, QStringLiteral("------------"));
    doc.printRight(14, 11, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Liquido:"), 11), B);
}

void body(TextDocument& doc, const ReceiptTicketValues& v, bool withPens)
{
    doc.print(5, 13, v.codigo);
    // On the 40-column page column 41 is past the edge, so a date of 10 characters moves left to
    // columns 31 to 40, right after the caption that ends at 30. On the 80-column page it takes
    // columns 32 to 41.
    doc.printRight(5, 41, v.dataTara);
    doc.printRight(6, 41, v.horarioTara);
    doc.print(8, 13, v.placa);
    doc.printRight(11, 40, ticketWeight(v.pesoBruto, 0));
    doc.printRight(12, 40, ticketWeight(v.tara, 0));
    doc.printRight(14, 40, ticketWeight(v.pesoLiquido, 0), B);
    // With no pens the table is left out whole, so no zero totals print; receiptTicketPage adds no
    // lines in that case either.
    if (!withPens || v.currais.empty())
        return;
    const QString dashes(40, u'-');
    doc.print(15, 1, dashes);
    doc.print(16, 1, QString());
    doc.printRight(17, 8, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Local"), 8), B);
    doc.printRight(17, 23, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Quantidade"), 14), B);
    doc.printRight(17, 41, textoFixo(QT_TRANSLATE_NOOP("TicketTexts", "Peso Liquido"), 17), B);
    doc.print(18, 1, dashes);
    int line = 19;
    double totalQuantidade = 0, totalPeso = 0;
    for (const PenWeighingLine& pen : v.currais) {
        doc.printRight(line, 8, count(pen.numeroCurral));
        doc.printRight(line, 23, count(pen.quantidade));
        doc.printRight(line, 40, ticketWeight(pen.peso, 0));
        totalQuantidade += pen.quantidade;
        totalPeso += pen.peso;
        ++line;
    }
    doc.printRight(line, 23, QStringLiteral("----------"));
    doc.printRight(line, 40, QStringLiteral("------------"));
    ++line;
    doc.printRight(line, 23, count(totalQuantidade), B);
    doc.printRight(line, 40, ticketWeight(totalPeso, 0), B);
}

} // namespace

// The match is exact apart from surrounding blanks: " LAYOUT_A " is recognised, "layout_a" and an
// empty setting give Standard.
ReceiptTicketLayout receiptTicketLayout(const QString& setting)
{
    const QString name = setting.trimmed();
    if (name == QLatin1String("LAYOUT_A"))
        return ReceiptTicketLayout::LayoutA;
    if (name == QLatin1String("LAYOUT_B"))
        return ReceiptTicketLayout::LayoutB;
    return ReceiptTicketLayout::Standard;
}

PageSetup receiptTicketPage(ReceiptTicketLayout layout, size_t penWeighings)
{
    if (layout == ReceiptTicketLayout::LayoutB)
        return PageSetup{40, 23 + (penWeighings > 0 ? int(penWeighings) + 6 : 0), Pitch::Cpi10, false};
    return PageSetup{80, 25, Pitch::Cpi10, false};
}

TextDocument receiptTicket(const ReceiptTicketValues& values, ReceiptTicketLayout layout)
{
    // One flag decides both the page length and the pen table, so the two cannot disagree.
    const bool withPens = layout == ReceiptTicketLayout::LayoutB;
    TextDocument doc(receiptTicketPage(layout, withPens ? values.currais.size() : 0));
    if (layout == ReceiptTicketLayout::LayoutA) {
        // Set before the body runs, because the first print opens the first page. The header is a
        // free function that receives the document as its argument, so the stored callback stays
        // valid when the document is returned.
        doc.onNewPage = headerA;
        bodyA(doc, values);
    } else {
        doc.onNewPage = header;
        body(doc, values, withPens);
    }
    return doc;
}

} // namespace tulka::ticket
