/*
 * Stores one cached row change on the server. apply picks the statement for the kind of change,
 * adds the version test and the returned version for a versioned row, and runs it with values
 * fetched by name through the caller's function. keyFields reads the same statements to tell which
 * fields find a row, so both depend on the OLD_ prefix and versionField.
 */
#include "UpdateSql.h"

#include "Database.h"
#include "DbError.h"
#include "SqlParams.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace tulka {

const QString UpdateSql::versionField = QStringLiteral("versao_registro");

namespace {

// The version is the row's system version (xmin): the server gives every stored change of a
// row a new one, whoever makes it, so no column or trigger of the table has to keep it.
QString versionCondition()
{
    return QStringLiteral("\n   AND xmin = :OLD_") + UpdateSql::versionField;
}

QString versionReturned()
{
    return QStringLiteral("\nRETURNING xmin::text");
}

} // namespace

QVariant UpdateSql::apply(UpdateStatus kind, const std::function<QVariant(const QString&)>& value,
                          bool versioned)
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
        return {};
    }
    QString statement = lines->join(u'\n').trimmed();
    if (statement.isEmpty())
        throw DbError(QStringLiteral("%1: no statement to store this change").arg(objectName()));
    if (versioned) {
        // A closing semicolon would cut off the clauses added below. The AND is appended as plain
        // text, so a modify or delete must end inside its WHERE clause.
        while (statement.endsWith(u';'))
            statement.chop(1);
        if (kind != UpdateStatus::Inserted)
            statement += versionCondition();
        if (kind != UpdateStatus::Deleted)
            statement += versionReturned();
    }
    PgResult r = Database::byName(databaseName).execNamed(statement, value);
    // PQcmdTuples gives the row count as text, so "0" means the key, or the version, matched no
    // row.
    if (checkRowsAffected && kind != UpdateStatus::Inserted) {
        const char* n = PQcmdTuples(r.get());
        if (n && *n && QByteArray(n) == "0")
            throw RecordConflict(QCoreApplication::translate(
                "tulka::UpdateSql", "O registro foi alterado ou excluído por outro usuário."));
    }
    if (versioned && kind != UpdateStatus::Deleted && PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0))
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    return {};
}

QStringList UpdateSql::keyFields() const
{
    // Either statement holds the key; the modify stands in when there is no delete. From "where id
    // = :OLD_ID" comes ID.
    const QStringList& statement = deleteSql.isEmpty() ? modifySql : deleteSql;
    const QString old = QStringLiteral("OLD_");
    QStringList keys;
    for (const QString& name : parseNamedParameters(statement.join(u'\n')).names) {
        if (!name.startsWith(old, Qt::CaseInsensitive))
            continue;
        const QString field = name.mid(old.size());
        if (field.compare(versionField, Qt::CaseInsensitive) != 0 &&
            !keys.contains(field, Qt::CaseInsensitive))
            keys << field;
    }
    return keys;
}

} // namespace tulka
