#pragma once

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace tulka::report {

class ReportData;

// Layout unit of every report: a screen pixel (1/96 inch), the unit report
// layouts are drawn in. Page margins are given in millimetres.
constexpr qreal kUnitsPerInch = 96.0;
constexpr qreal unitsFromMm(qreal mm)
{
    return mm * kUnitsPerInch / 25.4;
}

// What an element needs while the report is painted: where to draw, at which
// scale, the row being printed and the report-wide values (page, print time, title).
struct RenderContext
{
    QPainter* painter = nullptr;
    const QPaintDevice* device = nullptr;
    qreal scale = 1.0; // device pixels per layout unit
    const ReportData* data = nullptr;
    int row = -1; // -1 outside the detail band
    int page = 1;
    QDateTime printedAt;
    QString title;

    qreal toDevice(qreal units) const { return units * scale; }
    QRectF toDevice(const QRectF& r) const
    {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    }
    qreal toUnits(qreal devicePixels) const { return devicePixels / scale; }
};

// The font reports use unless an element says otherwise: a sans-serif face of the given size.
QFont reportFont(qreal pointSize, bool bold = false);

} // namespace tulka::report
