/*
 * Reads three session flags from the database in one query and returns them as prohibitions, so
 * true means the action is denied.
 */
#include "Permissoes.h"

#include "Field.h"
#include "Query.h"

namespace tulka {

Permissoes lePermissoes()
{
    Query q;
    q.setObjectName(QStringLiteral("Q_Permissoes"));
    q.setSql(QStringList{QStringLiteral("SELECT COALESCE(pkg_tulka.get_no_insert(), 0) AS no_insert,"),
                         QStringLiteral("       COALESCE(pkg_tulka.get_no_update(), 0) AS no_update,"),
                         QStringLiteral("       COALESCE(pkg_tulka.get_no_delete(), 0) AS no_delete")});
    q.open();
    // Only a value of exactly 1 denies; COALESCE has turned an unset flag into 0, which allows.
    return {q.fieldByName(QStringLiteral("NO_INSERT"))->asFloat() == 1,
            q.fieldByName(QStringLiteral("NO_UPDATE"))->asFloat() == 1,
            q.fieldByName(QStringLiteral("NO_DELETE"))->asFloat() == 1};
}

} // namespace tulka
