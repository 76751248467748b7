/*
 * Cuts and rebuilds statements held as lists of lines, always at a marker's last occurrence, so a
 * list can be reordered or refiltered repeatedly without old clauses piling up.
 */
#include "StatementMarkers.h"

namespace tulka {

QString quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

qsizetype lastLineWith(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

QStringList orderByColumn(QStringList lines, const QString& column, const QString& direction)
{
    const bool hasWhere = lastLineWith(lines, whereMarker) >= 0;
    const qsizetype order = lastLineWith(lines, orderByMarker);
    if (order > 0)
        lines.erase(lines.begin() + order, lines.end());
    if (!hasWhere)
        lines << whereMarker;
    lines << orderByMarker << QStringLiteral("ORDER BY ") + quoteIdentifier(column) + direction;
    return lines;
}

FilterSplit splitForFilter(const QStringList& lines)
{
    FilterSplit s;
    s.head = lines;
    const qsizetype order = lastLineWith(s.head, orderByMarker);
    if (order > 0) {
        s.orderTail = s.head.mid(order);
        s.head.erase(s.head.begin() + order, s.head.end());
    }
    // Searched after the tail is cut off, so a WHERE marker below the ORDER BY marker stays in the
    // tail.
    const qsizetype where = lastLineWith(s.head, whereMarker);
    if (where > 0)
        s.head.erase(s.head.begin() + where, s.head.end());
    return s;
}

} // namespace tulka
