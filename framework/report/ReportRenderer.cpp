/*
 * Lays a report out page by page with one Pager that lives for a single paintReport call. The
 * constructor turns the page geometry into report units and fills the render context; run()
 * prepares the bands, opens the first page, prints the detail band once per data row, then the
 * summary, and closes the last page. printBand decides where pages break and calls newPage, which
 * paints the footer, advances the device and paints the headers again. The steps share m_ctx,
 * which tells a band its row and page, and m_y, the next free height.
 */
#include "report/ReportRenderer.h"

#include "report/Report.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <stdexcept>

namespace tulka::report {

namespace {

class Pager
{
public:
    Pager(const Report& report, QPainter& painter, QPagedPaintDevice& device, const QDateTime& printedAt)
        : m_report(report), m_device(device)
    {
        m_ctx.painter = &painter;
        m_ctx.device = &device;
        m_ctx.scale = device.logicalDpiX() / kUnitsPerInch;
        m_ctx.data = report.data();
        m_ctx.printedAt = printedAt;
        m_ctx.title = report.title;
        const QSizeF paper = report.paperSize();
        const QMarginsF margins = report.page.marginsMm;
        m_left = unitsFromMm(margins.left());
        m_width = report.contentWidth();
        m_top = unitsFromMm(margins.top());
        m_bottom = paper.height() - unitsFromMm(margins.bottom());
    }

    int run()
    {
        for (const Band* band : {&m_report.pageHeader, &m_report.columnHeader, &m_report.detail,
                                 &m_report.summary, &m_report.pageFooter})
            band->prepare(m_ctx);
        startPage();
        // Without data there are no rows, but the headers, summary and footer are still painted.
        const int rows = m_ctx.data ? m_ctx.data->rowCount() : 0;
        if (m_report.detail.isPrinted())
            for (int row = 0; row < rows; ++row)
                printBand(m_report.detail, row);
        if (m_report.summary.isPrinted())
            printBand(m_report.summary, -1);
        endPage();
        return m_ctx.page;
    }

private:
    void startPage()
    {
        m_y = m_top;
        m_ctx.row = -1;
        for (const Band* band : {&m_report.pageHeader, &m_report.columnHeader}) {
            if (!band->isPrinted())
                continue;
            const qreal h = band->requiredHeight(m_ctx);
            band->paint(m_ctx, m_left, m_width, m_y, 0, h);
            m_y += h;
        }
        m_bodyTop = m_y;
        // The footer's height is reserved up front, so the rows end at m_bodyBottom, exactly where
        // endPage paints it.
        m_bodyBottom = m_bottom - (m_report.pageFooter.isPrinted() ? m_report.pageFooter.height : 0);
        // printBand relies on this: with no room in the body, each cut would take nothing off the
        // band and the loop would add pages without end.
        if (m_bodyBottom - m_bodyTop < 1)
            throw std::runtime_error(
                "The report's headers and footer leave no room on the page for its rows");
    }

    void endPage()
    {
        if (!m_report.pageFooter.isPrinted())
            return;
        const int row = m_ctx.row;
        m_ctx.row = -1;
        m_report.pageFooter.paint(m_ctx, m_left, m_width, m_bodyBottom, 0, m_report.pageFooter.height);
        m_ctx.row = row;
    }

    void newPage()
    {
        endPage();
        // startPage sets the row to -1 for the headers. Putting it back lets a band cut halfway go
        // on with its own row's data.
        const int row = m_ctx.row;
        if (!m_device.newPage())
            throw std::runtime_error("The printer refused a new page");
        ++m_ctx.page;
        startPage();
        m_ctx.row = row;
    }

    void printBand(const Band& band, int row)
    {
        m_ctx.row = row;
        const qreal height = band.requiredHeight(m_ctx);
        // A band that does not fit goes whole to the next page; one taller than a whole page
        // starts where it is and goes on over the next pages.
        if (m_y + height > m_bodyBottom && m_y > m_bodyTop && height <= m_bodyBottom - m_bodyTop)
            newPage();
        qreal from = 0;
        // Example: a body 400 units high, a band of 1000 and a line ending every 30 units. Started
        // at the top, the first piece is 0 to 390, the second 390 to 780, and the remaining 220
        // fit on the third page.
        for (;;) {
            const qreal room = m_bodyBottom - m_y;
            if (height - from <= room) {
                band.paint(m_ctx, m_left, m_width, m_y, from, height);
                m_y += height - from;
                return;
            }
            qreal cut = band.breakAtOrBefore(m_ctx, from + room);
            if (cut <= from) {
                if (m_y > m_bodyTop) { // not even its next line fits here: go on at the next page
                    newPage();
                    continue;
                }
                cut = from + room; // a single line taller than a page: cut it anyway
            }
            band.paint(m_ctx, m_left, m_width, m_y, from, cut);
            from = cut;
            newPage();
        }
    }

    const Report& m_report;
    QPagedPaintDevice& m_device;
    RenderContext m_ctx;
    qreal m_left = 0, m_width = 0, m_top = 0, m_bottom = 0;
    qreal m_y = 0, m_bodyTop = 0, m_bodyBottom = 0;
};

} // namespace

int paintReport(const Report& report, QPainter& painter, QPagedPaintDevice& device,
                const QDateTime& printedAt)
{
    return Pager(report, painter, device, printedAt).run();
}

} // namespace tulka::report
