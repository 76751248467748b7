/*
 * Rewrites a statement's lines to sort by one column; searching backwards finds the last ordering
 * marker, so the cut leaves earlier ones alone.
 */
#include "DetailOrdering.h"

#include "StatementMarkers.h"

namespace tulka {

QStringList detailOrderBy(QStringList lines, const QString& column)
{
    qsizetype order = -1;
    for (qsizetype i = lines.size() - 1; i >= 0 && order < 0; --i)
        if (lines[i].contains(orderByMarker))
            order = i;
    if (order > 0)
        lines.erase(lines.begin() + order, lines.end());
    if (order < 0)
        lines << whereMarker;
    lines << orderByMarker << QStringLiteral("ORDER BY ") + quoteIdentifier(column);
    return lines;
}

} // namespace tulka
