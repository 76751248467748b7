#pragma once

#include <QString>

namespace tulka {

class DbError;

// The refusals a clerk's own action draws from the database's links between records (deleting
// a receipt that has items, an invoice that has certificates; a code the register does not
// hold), in the clerk's words and the session's language, naming the thing and not the
// table. Empty for any other error, which the server's wording handles.
QString palavrasDaRecusa(const DbError& error);

} // namespace tulka
