#pragma once

#include <QList>
#include <QPageLayout>
#include <QStringList>
#include <functional>

namespace tulka::report {

// One column of an automatic listing as measured at a reference font size (layout units).
struct ListingColumnSize
{
    qreal natural = 0; // the widest of its title and its texts, on one line
    qreal word = 0;    // the longest single word among them: narrower means words are cut
};

// Where every column of a listing goes: the page turns, the font shrinks and, only when
// that is not enough, long texts wrap; a column is left out only when not even that fits.
struct ListingLayout
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal pointSize = 8;
    bool wrap = false;
    QList<qreal> lefts, widths; // per column; a left below 0 marks a column left out
};

// `measure(pointSize)` gives the columns measured with the listing's font at that size;
// `pageWidth(orientation)` the printable width. `gap` separates two columns.
ListingLayout layoutListing(const std::function<QList<ListingColumnSize>(qreal)>& measure,
                            const std::function<qreal(QPageLayout::Orientation)>& pageWidth, qreal gap = 10);

} // namespace tulka::report
