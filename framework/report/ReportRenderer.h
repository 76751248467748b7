#pragma once

#include <QDateTime>

class QPagedPaintDevice;
class QPainter;

namespace tulka::report {

class Report;

// Lays a report's bands out on pages and paints them: headers at the top of every page,
// the footer at the bottom, detail bands in between, moving a band that does not fit to
// the next page and cutting one that is taller than a whole page between its lines.
// Returns the number of pages painted.
int paintReport(const Report& report, QPainter& painter, QPagedPaintDevice& device,
                const QDateTime& printedAt);

} // namespace tulka::report
