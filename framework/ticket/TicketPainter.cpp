/*
 * Draws ticket pages to scale from their character grids. Sizes are worked out in points and
 * multiplied by the device's resolution. Each run of cells is placed by its own column and
 * stretched to the printer's character width, so the drawing keeps the paper's alignment whatever
 * the font's width. writePdf sets up the file and its first page, paintPages goes through the
 * pages, and one PagePainter with its fonts serves them all.
 */
#include "TicketPainter.h"

#include "PrinterCharset.h"
#include "TicketTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace tulka::ticket {

namespace geometry {

qreal columnWidth(Pitch pitch)
{
    return pitch == Pitch::Cpi17 ? condensedWidth : picaWidth;
}

QPointF cellOrigin(const PageSetup& setup, int line, int column)
{
    return {margin + (column - 1) * columnWidth(setup.pitch), margin + (line - 1) * lineHeight};
}

} // namespace geometry

QPageLayout ticketPageLayout(const PageSetup& setup)
{
    // The paper is the grid plus the margin on both sides. ExactMatch stops Qt from swapping it
    // for a standard size of similar dimensions, and the layout's own margins are zero because the
    // grid already includes them.
    const QSizeF size(2 * geometry::margin + setup.columns * geometry::columnWidth(setup.pitch),
                      2 * geometry::margin + setup.lines * geometry::lineHeight);
    return QPageLayout(QPageSize(size, QPageSize::Point, QStringLiteral("Ticket"), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

namespace {

class PagePainter
{
public:
    PagePainter(QPainter& painter, const QPaintDevice& device) : m_painter(painter)
    {
        // Device units per point: at 1200 dpi the scale is 16.67, which makes the 10-point font
        // 167 pixels high.
        m_scale = device.logicalDpiY() / 72.0;
        for (bool bold : {false, true}) {
            QFont font(QStringLiteral("DejaVu Sans Mono"));
            font.setStyleHint(QFont::Monospace);
            font.setFixedPitch(true);
            font.setBold(bold);
            font.setPixelSize(std::max(1, qRound(10 * m_scale)));
            m_fonts[bold] = font;
            // Measured against the device, so that advance and ascent are in the same units as the
            // drawing. In a fixed-pitch font the width of "M" holds for the other characters.
            const QFontMetricsF metrics(font, &device);
            m_advance[bold] = metrics.horizontalAdvance(u'M');
            m_ascent[bold] = metrics.ascent();
        }
    }

    // Walks each line run by run. runEnd returns at least c + 1, so the loop moves forward on each
    // pass.
    void paint(const TextPage& page)
    {
        const PageSetup& setup = page.setup();
        const int last = page.lastUsedLine();
        for (int l = 1; l <= last; ++l) {
            const auto& cells = page.line(l);
            for (size_t c = 0; c < cells.size();) {
                if (!cells[c].set) {
                    ++c;
                    continue;
                }
                const TextStyle style = cells[c].style;
                const size_t end = runEnd(cells, c);
                QString text;
                // Each cell gives one character, even where it is replaced by its plain letter, so
                // the run keeps its length.
                for (size_t i = c; i < end; ++i)
                    text += printedChar(cells[i].ch, setup.transliterate);
                drawRun(setup, l, int(c) + 1, text, style);
                c = end;
            }
        }
    }

private:
    void drawRun(const PageSetup& setup, int line, int column, const QString& text, TextStyle style)
    {
        const bool bold = isBold(style);
        // Condensed text keeps its narrow width on either grid, yet its starting column is counted
        // in the page's pitch.
        const qreal width =
            isCondensed(style) ? geometry::condensedWidth : geometry::columnWidth(setup.pitch);
        const QPointF origin = geometry::cellOrigin(setup, line, column) * m_scale;
        // The text sits on the line's baseline, its characters stretched to the printer's pitch.
        const qreal baseline =
            origin.y() + (geometry::lineHeight * m_scale - 10 * m_scale) / 2 + m_ascent[bold];
        m_painter.save();
        m_painter.setFont(m_fonts[bold]);
        // Moving comes before scaling, otherwise the position would be stretched as well. The text
        // is then drawn at zero.
        m_painter.translate(origin.x(), baseline);
        // Stretches sideways only: with an advance of 100 units and a cell of 120 the factor is
        // 1.2. The restore afterwards keeps the factors of successive runs from multiplying.
        m_painter.scale(width * m_scale / m_advance[bold], 1);
        m_painter.drawText(QPointF(0, 0), text);
        m_painter.restore();
    }

    QPainter& m_painter;
    qreal m_scale = 1;
    QFont m_fonts[2];
    qreal m_advance[2] = {1, 1};
    qreal m_ascent[2] = {0, 0};
};

} // namespace

// The caller has already laid out and opened the first page. For later ones the layout is set
// before newPage, as it applies to the page about to open, and pages may differ in length.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const std::vector<TextPage>& pages)
{
    PagePainter pagePainter(painter, device);
    bool first = true;
    for (const TextPage& page : pages) {
        if (!first) {
            device.setPageLayout(ticketPageLayout(page.setup()));
            device.newPage();
        }
        first = false;
        pagePainter.paint(page);
    }
}

void writePdf(const std::vector<TextPage>& pages, const QString& fileName, const QString& title)
{
    // The layout below is taken from the first page, so there must be one.
    if (pages.empty())
        throw std::runtime_error(TicketTexts::tr("O ticket não tem páginas.").toStdString());
    QPdfWriter writer(fileName);
    // Resolution and layout come before begin, which opens the first page; PagePainter later reads
    // this resolution for its scale.
    writer.setResolution(1200);
    writer.setPageLayout(ticketPageLayout(pages.front().setup()));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("TULKA"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error(TicketTexts::tr("Não foi possível gravar o arquivo \"%1\".")
                                     .arg(QFileInfo(fileName).absoluteFilePath())
                                     .toStdString());
    paintPages(painter, writer, pages);
    painter.end();
}

} // namespace tulka::ticket
