#include "WeighingTicket.h"

#include "Formats.h"

namespace tulka::ticket {

QString ticketWeight(double value, int width)
{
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
    doc.print(12, 1, QStringLiteral("  Pesagem"), b);
    doc.print(12, 25, QStringLiteral("Data"), b);
    doc.print(13, 1, QStringLiteral("Categoria"), b);
    doc.print(14, 1, QStringLiteral("    Placa"), b);
    doc.print(15, 1, rule, b);
    doc.print(16, 20, QStringLiteral("Data"), b);
    doc.print(16, 28, QStringLiteral("Hora"), b);
    doc.print(16, 38, QStringLiteral("Peso"), b);
    doc.print(17, 1, rule, b);
    doc.print(18, 1, QStringLiteral("Peso Bruto"), b);
    doc.print(18, 45, QStringLiteral("Kg"), b);
    doc.print(19, 1, QString(), b);
    doc.print(20, 1, QStringLiteral("      Tara"), b);
    doc.print(20, 45, QStringLiteral("Kg"), b);
    doc.print(21, 1, rule, b);
    doc.print(22, 1, QStringLiteral("Liquido"), b);
    doc.print(22, 45, QStringLiteral("Kg"), b);
}

} // namespace

TextDocument weighingTicket(const WeighingTicketValues& v)
{
    TextDocument doc(weighingTicketPage());
    doc.onNewPage = fixedTexts;
    const TextStyle value = v.metodoC ? TextStyle::Condensed : TextStyle::Normal;
    const TextStyle net = v.metodoC ? TextStyle::BoldCondensed : TextStyle::Normal;
    doc.print(12, 11, v.codigo, value);
    doc.print(12, 31, plainDateTimeText(v.data), value);
    doc.print(13, 11, QStringLiteral(" "), value);
    doc.print(14, 11, v.placa, value);
    doc.print(18, 13, plainDateTimeText(v.dataPesoBruto), value);
    doc.print(18, 34, ticketWeight(v.pesoBruto), value);
    doc.print(20, 13, plainDateTimeText(v.dataTara), value);
    doc.print(20, 34, ticketWeight(v.tara), value);
    doc.print(22, 34, ticketWeight(v.pesoLiquido), net);
    doc.print(26, 1, v.observacao.mid(0, 52), value);
    doc.print(27, 1, v.observacao.mid(52, 52), value);
    doc.print(28, 1, v.observacao.mid(104, 52), value);
    doc.print(31, 12, v.balanceiro, value);
    return doc;
}

} // namespace tulka::ticket
