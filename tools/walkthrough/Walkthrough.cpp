/*
 * Saves a picture of the front window for each step and, at the end, writes one HTML page over
 * what the output folder has gathered. fotografa adds to m_fotos only the pictures that were
 * saved, and escreveIndice shows that list in the order it grew, so the pictures have to be taken
 * before the index is written. The page also draws on files that others leave in the folder: the
 * ticket printer's output and the endpoint's tab-separated list.
 */
#include "Walkthrough.h"

#include "JanelasModais.h"

#include <QDateTime>
#include <QFile>
#include <QPixmap>
#include <QWidget>

namespace tulka::e2e {

void Walkthrough::fotografa(const QString& passo)
{
    // The window in front: each window of the journey is in front at one step or another.
    const QList<QWidget*> janelas = janelasVisiveis();
    // Leaves before the counter moves, so a step with no window uses up no number.
    if (janelas.isEmpty())
        return;
    QWidget* frente = janelas.last();
    // Two-digit padding keeps the files in step order when sorted by name: with m_passos at 6, the
    // step "ticket" gives 07-ticket.png. A failed save still spends its number.
    const QString arquivo =
        QStringLiteral("%1-%2.png").arg(QString::number(++m_passos).rightJustified(2, u'0'), passo);
    if (frente->grab().save(m_saida.filePath(arquivo)))
        m_fotos.append({passo, arquivo, frente->windowTitle()});
}

void Walkthrough::escreveIndice(const QStringList& tickets, const QStringList& mensagens,
                                const QStringList& problemas)
{
    // m_idioma counts from 1, so 3 reads index 2, "en"; value() gives an empty string for a number
    // outside the list.
    const QString idioma = QStringList{"pt", "es", "en"}.value(m_idioma - 1);
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                        "<title>Walkthrough (%1)</title><style>body{font-family:sans-serif;margin:2em}"
                        "figure{margin:0 0 2em 0}img{border:1px solid #999;max-width:100%}"
                        "figcaption{font-weight:bold;margin-bottom:.3em}</style></head><body>\n")
             .arg(idioma);
    h += QStringLiteral("<h1>One truck from the board to closed receipts (%1)</h1>\n<p>%2</p>\n")
             .arg(idioma, QDateTime::currentDateTime().toString(Qt::ISODate));
    if (!problemas.isEmpty()) {
        h += QStringLiteral("<h2>Stopped</h2><ul>");
        for (const QString& p : problemas)
            h += QStringLiteral("<li>%1</li>").arg(p.toHtmlEscaped());
        h += QStringLiteral("</ul>\n");
    }
    h += QStringLiteral("<h2>Windows, step by step</h2>\n");
    // All three texts go into one arg call, which fills them in a single pass, so a "%3" inside a
    // window title stays as written.
    for (const Foto& f : m_fotos)
        h += QStringLiteral(
                 "<figure><figcaption>%1 &mdash; %2</figcaption><img src=\"%3\" alt=\"%2\"></figure>\n")
                 .arg(f.passo.toHtmlEscaped(), f.titulo.toHtmlEscaped(), f.arquivo.toHtmlEscaped());
    h += QStringLiteral("<h2>Weighing ticket</h2><ul>");
    for (const QString& t : tickets)
        h +=
            QStringLiteral("<li><a href=\"%1\">%1</a></li>").arg(m_saida.relativeFilePath(t).toHtmlEscaped());
    if (QFile::exists(m_saida.filePath(QStringLiteral("impressora-ticket.prn"))))
        h +=
            QStringLiteral("<li><a href=\"impressora-ticket.prn\">impressora-ticket.prn</a> (what the ticket "
                           "printer received)</li>");
    h += QStringLiteral("</ul>\n<h2>Documents the integration endpoint received</h2><ul>");
    QFile indice(m_saida.filePath(QStringLiteral("integracao/recebidos.tsv")));
    if (indice.open(QIODevice::ReadOnly)) {
        while (!indice.atEnd()) {
            // The first column is the document's file name under integracao/. A blank line splits
            // into a single empty field and is skipped; columns past the fifth are ignored.
            const QStringList c = QString::fromUtf8(indice.readLine()).trimmed().split(u'\t');
            if (c.size() < 5)
                continue;
            h += QStringLiteral("<li><a href=\"integracao/%1\">%1</a> %2 %3 (%4, %5)</li>")
                     .arg(c[0].toHtmlEscaped(), c[1].toHtmlEscaped(), c[2].toHtmlEscaped(),
                          c[3].toHtmlEscaped(), c[4].toHtmlEscaped());
        }
    }
    h += QStringLiteral("</ul>\n<h2>Messages shown (answered by the walkthrough)</h2><ul>");
    for (const QString& m : mensagens)
        h += QStringLiteral("<li>%1</li>").arg(m.toHtmlEscaped());
    h += QStringLiteral("</ul>\n</body></html>\n");
    QFile f(m_saida.filePath(QStringLiteral("index.html")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(h.toUtf8());
}

} // namespace tulka::e2e
