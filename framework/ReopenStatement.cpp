/*
 * Replaces a query's statement as an all-or-nothing step. The title-click reordering is the same
 * step with a statement rewritten by the caller's function, so it shares the rollback.
 */
#include "ReopenStatement.h"

#include "Field.h"
#include "Query.h"
#include "WaitCursor.h"

#include <QVariant>

namespace tulka {

void reopenWith(Query& query, const QStringList& lines, const std::function<void()>& bind)
{
    const QStringList before = query.sql();
    QList<std::pair<QString, QVariant>> values;
    for (int i = 0; i < query.paramCount(); ++i)
        if (query.param(i).isBound())
            values.append({query.param(i).name(), query.param(i).value()});
    const bool wasOpen = query.isActive();
    query.setSql(lines);
    try {
        if (bind)
            bind();
        query.open();
    } catch (...) {
        query.setSql(before);
        for (const auto& [name, value] : values)
            if (Param* p = query.findParam(name))
                p->setValue(value);
        // A failure while restoring is swallowed, so the rethrow below still carries the first
        // error. A query that was closed beforehand is not reopened.
        if (wasOpen) {
            try {
                query.open();
            } catch (...) {
            }
        }
        throw;
    }
}

// A null column, or one whose dataset is not a Query, is ignored.
void reordenaPorTitulo(Field* column, const std::function<QStringList(const QStringList&, const QString&)>& ordena)
{
    if (!column)
        return;
    auto* query = qobject_cast<Query*>(column->dataset());
    if (!query)
        return;
    WaitCursor wait;
    reopenWith(*query, ordena(query->sql(), column->fieldName()));
}

} // namespace tulka
