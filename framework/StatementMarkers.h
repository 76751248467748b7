#pragma once

#include <QStringList>

namespace tulka {

// The two marker lines that divide a list statement: filter conditions go after
// the first, the ordering after the second. Lists keep their own conditions inside
// an inline view, so what follows the markers is the module's alone.
inline const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The index of the last line holding `marker`, -1 when none does.
qsizetype lastLineWith(const QStringList& lines, const QString& marker);

// A column name as a double-quoted identifier (inner quotes doubled).
QString quoteIdentifier(const QString& name);

// Title-click ordering: drops the last ORDER BY marker and everything after it,
// adds the WHERE marker when the statement has none, then the ORDER BY marker and
// "ORDER BY <column>" with `direction` ("", " ASC" or " DESC") appended.
QStringList orderByColumn(QStringList lines, const QString& column, const QString& direction = {});

// Splits a statement for a new filter: the lines before the WHERE part (the former
// filter dropped) and the ORDER BY tail (the marker line and everything after it).
// A marker on the first line counts as absent.
struct FilterSplit
{
    QStringList head;
    QStringList orderTail;
};
FilterSplit splitForFilter(const QStringList& lines);

} // namespace tulka
