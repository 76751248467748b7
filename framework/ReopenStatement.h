#pragma once

#include <QStringList>
#include <functional>

namespace tulka {

class Query;

// Opens `query` with a new statement (after `bind` gave its parameters values). When that
// fails the query gets its former statement, parameter values and rows back before the
// error goes on, so a list never stays empty or half-rewritten after a refused change.
void reopenWith(Query& query, const QStringList& lines, const std::function<void()>& bind = {});

} // namespace tulka
