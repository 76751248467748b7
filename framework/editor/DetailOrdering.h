#pragma once

#include <QStringList>

namespace tulka {

// Title-click ordering of a record editor's sub-grid: the last ORDER BY marker line and
// everything after it go (a marker on the first line stays); the WHERE marker is added
// only when there was no ORDER BY marker at all; then the ORDER BY marker and
// "ORDER BY <column>" (double-quoted, ascending) are appended.
QStringList detailOrderBy(QStringList lines, const QString& column);

} // namespace tulka
