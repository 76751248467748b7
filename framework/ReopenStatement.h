#pragma once

#include <QStringList>
#include <functional>

namespace tulka {

class Field;
class Query;

// Opens `query` with a new statement (after `bind` gave its parameters values). When that
// fails the query gets its former statement, parameter values and rows back before the
// error goes on, so a list never stays empty or half-rewritten after a refused change.
void reopenWith(Query& query, const QStringList& lines, const std::function<void()>& bind = {});

// A click on a grid's column title: the column's list read again in that column's order (the
// statement `ordena` makes of the list's), under a wait cursor. A refused ordering leaves the
// list as it was.
void reordenaPorTitulo(Field* column, const std::function<QStringList(const QStringList&, const QString&)>& ordena);

} // namespace tulka
