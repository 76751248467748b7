#include "UpdateSql.h"

#include "Database.h"
#include "DbError.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace tulka {

void UpdateSql::apply(UpdateStatus kind, const std::function<QVariant(const QString&)>& value)
{
    const QStringList* lines = nullptr;
    switch (kind) {
    case UpdateStatus::Inserted:
        lines = &insertSql;
        break;
    case UpdateStatus::Modified:
        lines = &modifySql;
        break;
    case UpdateStatus::Deleted:
        lines = &deleteSql;
        break;
    case UpdateStatus::Unmodified:
        return;
    }
    const QString statement = lines->join(u'\n').trimmed();
    if (statement.isEmpty())
        throw DbError(QStringLiteral("%1: no statement to store this change").arg(objectName()));
    PgResult r = Database::byName(databaseName).execNamed(statement, value);
    if (checkRowsAffected && kind != UpdateStatus::Inserted) {
        const char* n = PQcmdTuples(r.get());
        if (n && *n && QByteArray(n) == "0")
            throw Refusal(QCoreApplication::translate(
                              "tulka::UpdateSql", "O registro foi alterado ou excluído por outro usuário."),
                          QStringLiteral("40001"));
    }
}

} // namespace tulka
