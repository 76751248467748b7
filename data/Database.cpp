#include "Database.h"

#include "Dataset.h"
#include "SqlParams.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <libpq-fe.h>

namespace tulka {

void PgResultDeleter::operator()(pg_result* r) const
{
    PQclear(r);
}

namespace {
QHash<QString, Database*>& registry()
{
    static QHash<QString, Database*> map;
    return map;
}
} // namespace

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), m_name(databaseName)
{
    registry().insert(databaseName.toLower(), this);
}

Database::~Database()
{
    closeDatasets();
    for (Dataset* d : std::as_const(m_datasets))
        d->disconnect(this);
    if (m_own)
        PQfinish(m_own);
    auto& map = registry();
    auto it = map.find(m_name.toLower());
    if (it != map.end() && it.value() == this)
        map.erase(it);
}

Database* Database::find(const QString& databaseName)
{
    return registry().value(databaseName.toLower(), nullptr);
}

Database& Database::byName(const QString& databaseName)
{
    Database* db = find(databaseName);
    if (!db)
        throw DbError(QStringLiteral("Database %1 não encontrado").arg(databaseName));
    return *db;
}

void Database::attachHandle(pg_conn* handle)
{
    if (!handle)
        throw DbError(QStringLiteral("Invalid database handle"), QStringLiteral("08003"));
    if (PQstatus(handle) != CONNECTION_OK)
        throw DbError(QStringLiteral("Database handle is not connected: %1")
                          .arg(QString::fromUtf8(PQerrorMessage(handle)).trimmed()),
                      QStringLiteral("08003"));
    if (m_attached == handle)
        return;
    close();
    if (m_own) {
        PQfinish(m_own);
        m_own = nullptr;
    }
    m_attached = handle;
}

void Database::detachHandle()
{
    closeDatasets();
    m_attached = nullptr;
    Q_EMIT connectionClosed();
}

QString Database::param(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

QList<QPair<QByteArray, QByteArray>> Database::connectionKeywords() const
{
    QList<QPair<QByteArray, QByteArray>> kw;
    auto add = [&](const char* key, const QString& paramName) {
        const QString v = param(paramName).trimmed();
        if (!v.isEmpty())
            kw.append(qMakePair(QByteArray(key), v.toUtf8()));
    };
    add("service", QStringLiteral("SERVER NAME"));
    add("host", QStringLiteral("HOST"));
    add("port", QStringLiteral("PORT"));
    add("dbname", QStringLiteral("DATABASE NAME"));
    add("user", QStringLiteral("USER NAME"));
    kw.append(qMakePair(QByteArray("application_name"), QByteArray("tulka-recebimento")));
    return kw;
}

bool Database::isConnected() const
{
    pg_conn* c = m_attached ? m_attached : m_own;
    return c && PQstatus(c) == CONNECTION_OK;
}

pg_conn* Database::connection()
{
    if (m_attached)
        return m_attached;
    if (!m_own)
        openOwnConnection();
    return m_own;
}

void Database::openOwnConnection()
{
    const auto kw = connectionKeywords();
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : kw) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        throw DbError(msg, QStringLiteral("08001"));
    }
    PQsetClientEncoding(c, "UTF8");
    m_own = c;
    try {
        // Dates are the plant's local times on both sides.
        exec(QStringLiteral("SELECT set_config('TimeZone', $1, false)"),
             {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
        if (afterConnect)
            afterConnect(*this);
    } catch (...) {
        PQfinish(m_own);
        m_own = nullptr;
        throw;
    }
}

void Database::close()
{
    closeDatasets();
    if (m_own) {
        PQfinish(m_own);
        m_own = nullptr;
        Q_EMIT connectionClosed();
    }
}

bool Database::inTransaction()
{
    pg_conn* c = m_attached ? m_attached : m_own;
    if (!c)
        return false;
    const auto s = PQtransactionStatus(c);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction()
{
    exec(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    exec(QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    pg_conn* c = m_attached ? m_attached : m_own;
    if (c && PQstatus(c) == CONNECTION_OK)
        exec(QStringLiteral("ROLLBACK"));
}

QByteArray Database::parameterText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (d == double(qint64(d)) && std::abs(d) < 1e15)
            return QByteArray::number(qint64(d));
        return QByteArray::number(d, 'g', 17);
    }
    case QMetaType::Bool:
        return v.toBool() ? "true" : "false";
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

PgResult Database::exec(const QString& statement, const QVariantList& values)
{
    pg_conn* c = connection();
    const int n = int(values.size());
    std::vector<QByteArray> storage(static_cast<size_t>(n));
    std::vector<const char*> ptrs(static_cast<size_t>(n), nullptr);
    std::vector<int> lengths(static_cast<size_t>(n), 0), formats(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const QVariant& v = values[i];
        if (v.isNull())
            continue;
        if (v.typeId() == QMetaType::QByteArray) {
            storage[size_t(i)] = v.toByteArray();
            formats[size_t(i)] = 1;
        } else {
            storage[size_t(i)] = parameterText(v);
        }
        ptrs[size_t(i)] = storage[size_t(i)].constData();
        lengths[size_t(i)] = int(storage[size_t(i)].size());
    }
    const QByteArray sql = statement.toUtf8();
    pg_result* r = PQexecParams(c, sql.constData(), n, nullptr, ptrs.data(), lengths.data(), formats.data(), 0);
    if (!r)
        raiseConnectionError(QStringLiteral("exec"));
    const auto st = PQresultStatus(r);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return PgResult(r);
    raiseFromResult(r);
}

PgResult Database::execNamed(const QString& statement, const std::function<QVariant(const QString&)>& value)
{
    const ParsedStatement parsed = parseNamedParameters(statement);
    QVariantList values;
    values.reserve(parsed.names.size());
    for (const QString& name : parsed.names)
        values << value(name);
    return exec(parsed.text, values);
}

void Database::raiseFromResult(pg_result* r)
{
    PgResult guard(r);
    auto field = [&](int code) { return QString::fromUtf8(PQresultErrorField(r, code)); };
    QString state = field(PG_DIAG_SQLSTATE);
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    QString severity = field(PG_DIAG_SEVERITY_NONLOCALIZED);
    pg_conn* c = m_attached ? m_attached : m_own;
    if (message.isEmpty()) {
        // Client-side failures (the server went away) have no fields, only the message.
        message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        if (message.isEmpty() && c)
            message = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        if (state.isEmpty() && c && PQstatus(c) != CONNECTION_OK)
            state = QStringLiteral("08006");
        throw DbError(message, state);
    }
    throw DbError(message, state, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT),
                  severity.isEmpty() ? QStringLiteral("ERROR") : severity);
}

void Database::raiseConnectionError(const QString&)
{
    pg_conn* c = m_attached ? m_attached : m_own;
    throw DbError(c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("no connection to the server"),
                  QStringLiteral("08006"));
}

void Database::registerDataset(Dataset* d)
{
    if (!m_datasets.contains(d))
        m_datasets.append(d);
}

void Database::unregisterDataset(Dataset* d)
{
    m_datasets.removeAll(d);
}

void Database::closeDatasets()
{
    const auto list = m_datasets;
    for (Dataset* d : list)
        if (d->isActive())
            d->close();
}

} // namespace tulka
