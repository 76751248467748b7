#include "ListingLayout.h"

#include <algorithm>
#include <numeric>

namespace tulka::report {

namespace {

constexpr qreal firstLeft = 1;
constexpr qreal smallestFont = 6;
constexpr qreal narrowestColumn = 14;

qreal sum(const QList<qreal>& v)
{
    return std::accumulate(v.begin(), v.end(), qreal(0));
}

// Widths that fill `room`: narrow columns keep their natural width, wide ones share
// what is left equally, none narrower than `floor` of its own.
QList<qreal> shareRoom(const QList<ListingColumnSize>& cols, const QList<qreal>& floor, qreal room)
{
    QList<qreal> widths(cols.size());
    for (qsizetype i = 0; i < cols.size(); ++i)
        widths[i] = qMax(cols[i].natural, floor[i]);
    if (sum(widths) <= room)
        return widths;
    // The cap every wide column is cut to; found by lowering it over the sorted widths.
    qreal low = 0, high = *std::max_element(widths.begin(), widths.end());
    for (int step = 0; step < 40; ++step) {
        const qreal cap = (low + high) / 2;
        qreal total = 0;
        for (qsizetype i = 0; i < cols.size(); ++i)
            total += qMax(qMin(widths[i], cap), floor[i]);
        (total > room ? high : low) = cap;
    }
    for (qsizetype i = 0; i < cols.size(); ++i)
        widths[i] = qMax(qMin(widths[i], low), floor[i]);
    return widths;
}

} // namespace

ListingLayout layoutListing(const std::function<QList<ListingColumnSize>(qreal)>& measure,
                            const std::function<qreal(QPageLayout::Orientation)>& pageWidth, qreal gap)
{
    ListingLayout out;
    auto place = [&](const QList<qreal>& widths, qreal space) {
        out.widths = widths;
        out.lefts.clear();
        qreal left = firstLeft;
        for (qreal w : widths) {
            out.lefts << left;
            left += w + space;
        }
    };
    auto roomFor = [&](qsizetype n, QPageLayout::Orientation o, qreal space) {
        return pageWidth(o) - firstLeft - space * qreal(qMax<qsizetype>(n - 1, 0));
    };
    // On one line: portrait, landscape, then smaller type.
    for (qreal size : {8.0, 7.5, 7.0, 6.5, smallestFont}) {
        const QList<ListingColumnSize> cols = measure(size);
        QList<qreal> natural;
        for (const auto& c : cols)
            natural << c.natural;
        for (auto o : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            if (size < 8 && o == QPageLayout::Portrait)
                continue; // smaller type only once the page has turned
            if (sum(natural) <= roomFor(cols.size(), o, gap)) {
                out.orientation = o;
                out.pointSize = size;
                place(natural, gap);
                return out;
            }
        }
    }
    // Wrapped: the smallest type on a landscape page, wide texts over several lines.
    out.orientation = QPageLayout::Landscape;
    out.pointSize = smallestFont;
    out.wrap = true;
    const QList<ListingColumnSize> cols = measure(smallestFont);
    for (qreal space : {gap, gap / 2}) {
        QList<qreal> floor;
        for (const auto& c : cols)
            floor << qMin(c.natural, qMax(c.word, narrowestColumn));
        const qreal room = roomFor(cols.size(), out.orientation, space);
        if (sum(floor) <= room) {
            place(shareRoom(cols, floor, room), space);
            return out;
        }
    }
    // Not even whole words fit: words are cut, every column at least a few letters wide.
    const qreal space = gap / 2;
    QList<qreal> floor;
    for (const auto& c : cols)
        floor << qMin(c.natural, narrowestColumn);
    const qreal room = roomFor(cols.size(), out.orientation, space);
    place(shareRoom(cols, floor, room), space);
    // Past that only the columns that still fit print, in order.
    const qreal right = pageWidth(out.orientation);
    for (qsizetype i = 0; i < out.lefts.size(); ++i)
        if (out.lefts[i] + out.widths[i] > right + 0.01)
            out.lefts[i] = -1;
    return out;
}

} // namespace tulka::report
