#pragma once

// Helpers shared by the ticket tests: the ESC/P bytes in a readable form, the sample
// tickets, and the words pdftotext finds in a PDF with their positions.

#include "ReceiptTicket.h"
#include "WeighingTicket.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace ticket_test {

// Control bytes by name, printable ASCII as itself, anything else as <xNN>; a new line
// after each CR LF and form feed so that a golden file reads like the ticket.
inline QString readableEscP(const QByteArray& bytes)
{
    static const char* names[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                    "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                    "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B && i + 1 < bytes.size() && (bytes[i + 1] == 'C' || bytes[i + 1] == '$')) {
            // Commands with binary arguments: page length (one byte), position (two bytes).
            const int args = bytes[i + 1] == 'C' ? 1 : 2;
            out += QStringLiteral("<ESC>") + QChar::fromLatin1(bytes[i + 1]);
            int value = 0;
            for (int a = 0; a < args && i + 2 + a < bytes.size(); ++a)
                value |= static_cast<unsigned char>(bytes[i + 2 + a]) << (8 * a);
            out += QStringLiteral("<%1>").arg(value);
            i += 1 + args;
        } else if (b < 32) {
            out += QStringLiteral("<%1>").arg(QLatin1String(names[b]));
            if (b == 0x0A || b == 0x0C)
                out += u'\n';
        } else if (b < 0x7F) {
            out += QChar(b);
        } else {
            out += QStringLiteral("<x%1>").arg(b, 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

inline tulka::ticket::WeighingTicketValues sampleWeighing()
{
    tulka::ticket::WeighingTicketValues v;
    v.codigo = QStringLiteral("1042");
    v.data = QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    v.placa = QStringLiteral("ABC1D23");
    v.dataPesoBruto = QDateTime(QDate(2026, 12, 14), QTime(7, 15, 30));
    v.pesoBruto = 12345.6;
    v.dataTara = QDateTime(QDate(2026, 12, 14), QTime(8, 2, 0));
    v.tara = 9876.5;
    v.pesoLiquido = 2469.1;
    // 200 characters: "Observação " and a counted tail, so that each cut is visible.
    QString obs = QStringLiteral("Observação ");
    for (int i = 0; obs.size() < 200; ++i)
        obs += QString::number(i % 10);
    v.observacao = obs;
    v.balanceiro = QStringLiteral("joão.balança");
    return v;
}

inline tulka::ticket::ReceiptTicketValues sampleReceipt(bool withPens)
{
    tulka::ticket::ReceiptTicketValues v;
    v.codigo = QStringLiteral("2077");
    v.data = QDateTime(QDate(2026, 12, 15), QTime(0, 0));
    v.placa = QStringLiteral("XYZ9A87");
    v.pesoBruto = 32000;
    v.tara = 12000;
    v.pesoLiquido = 20000;
    v.observacao = QStringLiteral("Carga conferida às 6h — 18 bois, 2 vacas");
    v.dataPesoBruto = QStringLiteral("15/12/2026");
    v.horarioPesoBruto = QStringLiteral("06:10");
    v.dataTara = QStringLiteral("15/12/2026");
    v.horarioTara = QStringLiteral("06:40");
    if (withPens)
        v.currais = {{12, 18, 8450.5}, {7, 2, 1020}, {1003, 1, 480.25}};
    return v;
}

// A word pdftotext found, with its top-left corner in points.
struct PdfWord
{
    QString text;
    double x = 0, y = 0;
};

inline QList<QList<PdfWord>> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QList<PdfWord>> pages;
    static const QRegularExpression re(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<PdfWord>());
            continue;
        }
        QString text = m.captured(3);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        if (!pages.isEmpty())
            pages.last().append(PdfWord{text, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return pages;
}

// The PDF's text laid out on a grid of characters `pitch` points wide.
inline QString pdfLayoutText(const QString& path, double pitch)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-fixed"),
                                          QString::number(pitch), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace ticket_test
