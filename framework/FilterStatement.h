#pragma once

#include "Field.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <stdexcept>

namespace tulka {

// One row of the filter dialog's criteria table.
struct FilterCriterion
{
    QString conector; // "E" or "OU"
    QString campo;    // a column title of the list
    QString operador; // one of filterOperators()
    QString valor1, valor2;
};

// The comparison words, in the order the dialog lists them.
const QStringList& filterOperators();

// A value typed for a date column that is not a day/month/year date.
class InvalidFilterDate : public std::runtime_error
{
public:
    InvalidFilterDate() : std::runtime_error("invalid date") {}
};

// The condition lines for the criteria, every value as a named parameter
// (:FILTRO_n) — never statement text. Columns come only from `columnTypes`
// (the list's own columns) and are quoted identifiers.
struct FilterConditions
{
    QStringList lines;       // "/* Clausula WHERE */", "WHERE ", then one line per criterion
    QVariantMap parameters;  // parameter name -> typed value
};
FilterConditions buildFilterConditions(const QList<FilterCriterion>& criteria,
                                       const QHash<QString, FieldType>& columnTypes);

} // namespace tulka
