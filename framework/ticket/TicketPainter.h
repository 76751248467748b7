#pragma once

#include "TextPage.h"

#include <QPageLayout>
#include <QPointF>

class QPagedPaintDevice;
class QPainter;

namespace tulka::ticket {

// Where the characters of a ticket page go on paper, in points (1/72 inch): a column is
// one character of the page's pitch, a line a sixth of an inch, as on the dot-matrix printer.
namespace geometry {
inline constexpr qreal margin = 18;     // a quarter inch around the text
inline constexpr qreal lineHeight = 12; // six lines per inch
inline constexpr qreal picaWidth = 7.2;
inline constexpr qreal condensedWidth = 4.2; // 17.14 characters per inch, as the printer's
qreal columnWidth(Pitch pitch);
// Top-left corner of a cell, lines and columns from 1.
QPointF cellOrigin(const PageSetup& setup, int line, int column);
} // namespace geometry

// A page as large as the ticket: its columns and lines plus the margins.
QPageLayout ticketPageLayout(const PageSetup& setup);

// Paints the pages in a monospaced font at their printer positions (condensed text drawn
// narrower, bold in bold), each on a page of its own. The device must already have its page.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const std::vector<TextPage>& pages);

// Writes the pages as a PDF file; throws std::runtime_error when the file cannot be written.
void writePdf(const std::vector<TextPage>& pages, const QString& fileName, const QString& title);

} // namespace tulka::ticket
