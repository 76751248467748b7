/*
 * Turns a statement with named parameters into a typed dataset. Setting the text closes the
 * dataset and rebuilds the parameters. Opening collects their values in placeholder order, runs
 * the statement on the database found by name, and gives the base class the column layout and a
 * row source that owns the result. Cells stay as the server's text until they are read. Rereading
 * a row and running a statement without rows use the same parameters, and one without a value
 * raises a DbError.
 */
#include "Query.h"

#include "DbError.h"
#include "LocalZone.h"
#include "SqlParams.h"
#include "UpdateSql.h"

#include <QDateTime>
#include <QTimeZone>
#include <charconv>
#include <libpq-fe.h>

namespace tulka {

namespace {

// Type oids of the PostgreSQL catalogue the module meets.
enum : Oid
{
    BOOLOID = 16,
    BYTEAOID = 17,
    CHAROID = 18,
    NAMEOID = 19,
    INT8OID = 20,
    INT2OID = 21,
    INT4OID = 23,
    TEXTOID = 25,
    OIDOID = 26,
    FLOAT4OID = 700,
    FLOAT8OID = 701,
    BPCHAROID = 1042,
    VARCHAROID = 1043,
    DATEOID = 1082,
    TIMESTAMPOID = 1114,
    TIMESTAMPTZOID = 1184,
    NUMERICOID = 1700
};

// Must agree with the switch in PgRowSource::value, which does the conversion. Every numeric type
// becomes a double, exact for whole numbers up to 2^53; a type not listed, such as uuid, is shown
// as text in both places.
FieldType fieldTypeOf(Oid t)
{
    switch (t) {
    case INT2OID:
    case INT4OID:
    case INT8OID:
    case OIDOID:
    case FLOAT4OID:
    case FLOAT8OID:
    case NUMERICOID:
        return FieldType::Number;
    case BOOLOID:
        return FieldType::Boolean;
    case BYTEAOID:
        return FieldType::Blob;
    case DATEOID:
        return FieldType::Date;
    case TIMESTAMPOID:
    case TIMESTAMPTZOID:
        return FieldType::DateTime;
    default:
        return FieldType::Text;
    }
}

// Reads exactly n characters, so the caller checks the length first. A character that is no digit
// gives -1, which no well-formed field can produce: "08" gives 8, "0x" gives -1.
int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "2026-12-16 08:30:00[.123456][+03]" as the server sends it (DateStyle ISO).
QDateTime parseTimestamp(const char* s, int len, bool withZone)
{
    if (len >= 10 && s[4] == '-' && s[7] == '-') {
        const QDate date(digits(s, 4), digits(s + 5, 2), digits(s + 8, 2));
        QTime time(0, 0);
        if (len >= 19 && s[10] == ' ') {
            int ms = 0;
            if (len > 20 && s[19] == '.') {
                // Each further digit weighs a tenth of the one before: ".1234" adds 100, 20 and 3,
                // then scale reaches 0 and the 4 adds nothing, giving 123 ms. Microseconds are cut
                // off, not rounded.
                int scale = 100, i = 20;
                for (; i < len && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
                    ms += (s[i] - '0') * scale;
            }
            time = QTime(digits(s + 11, 2), digits(s + 14, 2), digits(s + 17, 2), ms);
        }
        if (withZone) {
            // The whole text is parsed again because the offset decides the instant: 08:30:00+03
            // is 02:30 on a machine at -03. If Qt can't read it, the digits already taken stand as
            // local time.
            QDateTime d = QDateTime::fromString(QString::fromLatin1(s, len), Qt::ISODateWithMs);
            if (d.isValid())
                return d.toLocalTime();
        }
        return QDateTime(date, time);
    }
    // Any other DateStyle: let Qt try the common forms.
    const QString text = QString::fromLatin1(s, len);
    // The order settles ambiguous dates: "05/06/2026" is 5 June because day first is tried first,
    // while "12/25/2026" fails that and is read month first.
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(text, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

// The server's result, converted a row at a time when a row is read.
class PgRowSource : public RowSource
{
public:
    explicit PgRowSource(PgResult r) : m_result(std::move(r))
    {
        keepLocalZone(); // the result's date-times are read in the local zone
        const int n = PQnfields(m_result.get());
        for (int c = 0; c < n; ++c)
            m_types.push_back(PQftype(m_result.get(), c));
    }

    QVariant value(int row, int column) const override
    {
        pg_result* r = m_result.get();
        // Must come before the value is read: libpq returns an empty string for a null too, and
        // the two would look alike.
        if (PQgetisnull(r, row, column))
            return {};
        const char* s = PQgetvalue(r, row, column);
        const int len = PQgetlength(r, row, column);
        switch (m_types[size_t(column)]) {
        case INT2OID:
        case INT4OID:
        case INT8OID:
        case OIDOID:
        case FLOAT4OID:
        case FLOAT8OID:
        case NUMERICOID: {
            double d = 0;
            auto res = std::from_chars(s, s + len, d);
            if (res.ec != std::errc())
                return QString::fromLatin1(s, len).toDouble(); // NaN, Infinity
            return d;
        }
        case BOOLOID:
            return len > 0 && s[0] == 't';
        case BYTEAOID: {
            size_t n = 0;
            // libpq allocates the decoded bytes; they are copied into the QByteArray before being
            // released with PQfreemem.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(s), &n);
            QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(n));
            PQfreemem(bytes);
            return out;
        }
        case DATEOID:
        case TIMESTAMPOID:
            return parseTimestamp(s, len, false);
        case TIMESTAMPTZOID:
            return parseTimestamp(s, len, true);
        default:
            return QString::fromUtf8(s, len);
        }
    }

private:
    PgResult m_result;
    std::vector<Oid> m_types;
};

} // namespace

Query::Query(QObject* parent, const QString& databaseName) : Dataset(parent), m_databaseName(databaseName) {}

Query::~Query()
{
    // Whichever database it last ran on (its name may stand for another one by now): it is
    // alive while registered, since its going clears m_registeredWith.
    if (m_registeredWith)
        m_registeredWith->unregisterDataset(this);
}

void Query::setDatabaseName(const QString& name)
{
    close();
    m_databaseName = name;
}

// The name is resolved on each call, since it may stand for another database by now. The
// registration then moves along, so this query is registered with one database at a time.
Database& Query::database()
{
    Database& db = Database::byName(m_databaseName);
    if (m_registeredWith != &db) {
        if (m_registeredWith) {
            m_registeredWith->unregisterDataset(this);
            // Without this, the old database's later destruction would clear m_registeredWith
            // although it already points to the new one.
            disconnect(m_registeredWith, &QObject::destroyed, this, nullptr);
        }
        db.registerDataset(this);
        m_registeredWith = &db;
        connect(&db, &QObject::destroyed, this, [this] { m_registeredWith = nullptr; });
    }
    return db;
}

void Query::setSql(const QStringList& lines)
{
    close();
    m_sql = lines;
    const ParsedStatement parsed = parseNamedParameters(m_sql.join(u'\n'));
    std::vector<Param> params;
    for (const QString& name : parsed.names) {
        Param p(name);
        // Looks in the old list, which is replaced only after the loop. A value bound to
        // ":ID_ORDEM" survives a new text that writes ":id_ordem"; a parameter never bound stays
        // unbound. Pointers and references to the old parameters are invalid afterwards.
        if (Param* old = findParam(name); old && old->isBound())
            p.setValue(old->value());
        params.push_back(std::move(p));
    }
    m_params = std::move(params);
}

Param* Query::findParam(const QString& name)
{
    for (Param& p : m_params)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Query::paramByName(const QString& name)
{
    Param* p = findParam(name);
    if (!p)
        throw DbError(QStringLiteral("%1: Parameter '%2' not found").arg(objectName(), name));
    return *p;
}

// Values follow the order of the names, which is the order of the $n placeholders, so the first
// name fills $1.
QVariantList Query::boundValues(const QStringList& names)
{
    QVariantList values;
    values.reserve(names.size());
    for (const QString& name : names) {
        Param& p = paramByName(name);
        if (!p.isBound())
            throw DbError(QStringLiteral("%1: No value for parameter '%2'").arg(objectName(), name));
        values << p.value();
    }
    return values;
}

const ParsedStatement& Query::parsed()
{
    const QString text = sqlText();
    if (text != m_parsedFrom || m_parsedFrom.isNull()) {
        m_parsed = parseNamedParameters(text);
        m_parsedFrom = text;
    }
    return m_parsed;
}

void Query::openData()
{
    const ParsedStatement& statement = parsed();
    Database& db = database();
    // A list is opened again and again (refreshes, title clicks): the layer prepares it.
    PgResult r = m_refreshedOften ? db.execPrepared(statement.text, boundValues(statement.names))
                                  : db.execReused(statement.text, boundValues(statement.names));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw DbError(QStringLiteral("%1: the statement returned no result set").arg(objectName()));
    QStringList names;
    QList<FieldType> types;
    const int n = PQnfields(r.get());
    for (int c = 0; c < n; ++c) {
        names << QString::fromUtf8(PQfname(r.get(), c));
        types << fieldTypeOf(PQftype(r.get(), c));
    }
    setFieldLayout(names, types);
    // Counted before the move, after which r no longer holds the result.
    const int rows = PQntuples(r.get());
    setRows(std::make_shared<PgRowSource>(std::move(r)), rows);
}

// Wraps the list's statement as a subquery and filters it by the key fields. The line break before
// the closing parenthesis matters: a "--" comment ending the statement would otherwise swallow it.
bool Query::refreshRecord()
{
    if (!isActive() || currentRow() < 0)
        return false;
    // A row not yet stored has nothing on the server to compare with, so it counts as present and
    // is left untouched.
    if (updateStatus() == UpdateStatus::Inserted)
        return true;
    const QStringList keys = updateObject() ? updateObject()->keyFields() : QStringList();
    if (keys.isEmpty())
        throw DbError(QStringLiteral("%1: no key to read the row again by").arg(objectName()));
    // The list's own statement, narrowed to the row: the same columns, the same joins.
    QString statement =
        QStringLiteral("SELECT * FROM (\n") + sqlText() + QStringLiteral("\n) AS registro WHERE ");
    QHash<QString, QVariant> chaves;
    for (int i = 0; i < keys.size(); ++i) {
        Field* f = fieldByName(keys[i]);
        const QString param = QStringLiteral("refresh_key_%1").arg(i);
        if (i > 0)
            statement += QStringLiteral(" AND ");
        statement += QStringLiteral("registro.\"%1\" = :%2")
                         .arg(QString(f->fieldName()).replace(u'"', QStringLiteral("\"\"")), param);
        // Uses the old value because the server still holds the row under it: a key edited from 5
        // to 6 and not yet saved must be looked up as 5. Names are lower-cased here and in the
        // lookup below.
        chaves.insert(param.toLower(), currentOldValue(f->index()));
    }
    // A window reads its row again after each of its saves: planned once per session.
    PgResult r = database().execNamed(
        statement,
        [&](const QString& name) -> QVariant {
            if (auto k = chaves.find(name.toLower()); k != chaves.end())
                return k.value();
            Param* p = findParam(name);
            if (!p || !p->isBound())
                throw DbError(QStringLiteral("%1: parameter %2 has no value").arg(objectName(), name));
            return p->value();
        },
        true);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0) {
        takeStoredRow(std::nullopt);
        return false;
    }
    const int columns = PQnfields(r.get());
    PgRowSource source(std::move(r));
    std::vector<QVariant> stored;
    stored.reserve(size_t(columns));
    // Only the first row is taken, so the key fields must identify a single one.
    for (int c = 0; c < columns; ++c)
        stored.push_back(source.value(0, c));
    takeStoredRow(stored);
    return true;
}

int Query::execSql()
{
    close();
    const ParsedStatement& statement = parsed();
    PgResult r = database().exec(statement.text, boundValues(statement.names));
    // libpq gives an empty string for commands that count no rows, such as CREATE TABLE; these
    // report 0.
    const char* n = PQcmdTuples(r.get());
    m_rowsAffected = (n && *n) ? atoi(n) : 0;
    return m_rowsAffected;
}

} // namespace tulka
