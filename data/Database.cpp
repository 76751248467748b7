#include "Database.h"

#include "Dataset.h"
#include "Formats.h"
#include "Messages.h"
#include "ServerWait.h"
#include "SqlParams.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTimeZone>
#include <cmath>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <thread>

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

// The history (timeline) the server writes on now, as the first part of its WAL file names;
// Null on a standby. Promoting a standby starts a new one at once.
const char* const serverTimeline = "CASE WHEN pg_is_in_recovery() THEN NULL"
                                   " ELSE substr(pg_walfile_name(pg_current_wal_insert_lsn()), 1, 8) END";

// A column of a result's first row as text; empty for Null or no row.
QString text(const PgResult& r, int column)
{
    if (PQntuples(r.get()) < 1 || PQgetisnull(r.get(), 0, column))
        return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, column));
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

void Database::takeName()
{
    registry().insert(m_name.toLower(), this);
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
    m_broken = false;
    m_sessionUser.clear();
    const auto tx = PQtransactionStatus(handle);
    m_txOpen = tx == PQTRANS_INTRANS || tx == PQTRANS_INERROR;
    if (!m_txOpen && tx == PQTRANS_IDLE) {
        try {
            captureSession();
        } catch (const DbError&) {
            // A session whose settings cannot be read is still usable; a reconnection then
            // puts back only what the module itself sets.
        }
    }
}

void Database::detachHandle()
{
    closeDatasets();
    m_attached = nullptr;
    m_txOpen = false;
    m_broken = false;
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

ConnectionKeywords Database::connectionKeywords(const QByteArray& applicationName) const
{
    ConnectionKeywords kw;
    auto add = [&](const char* key, const QString& paramName) {
        const QString v = param(paramName).trimmed();
        if (!v.isEmpty())
            kw.append(qMakePair(QByteArray(key), v.toUtf8()));
        return !v.isEmpty();
    };
    auto has = [&](const char* key) {
        return std::any_of(kw.cbegin(), kw.cend(), [key](const auto& p) { return p.first == key; });
    };
    // Several hosts and ports pass through as libpq's comma-separated lists.
    bool where = add("service", QStringLiteral("SERVER NAME"));
    where = add("host", QStringLiteral("HOST")) || where;
    where = add("port", QStringLiteral("PORT")) || where;
    add("dbname", QStringLiteral("DATABASE NAME"));
    add("user", QStringLiteral("USER NAME"));
    add("target_session_attrs", QStringLiteral("TARGET SESSION ATTRS"));
    // What the parameters leave out (a host that handed over nothing) is where the live
    // connection was told to go: its whole list of servers, not only the one it reached.
    if (pg_conn* live = current()) {
        const std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(PQconninfo(live),
                                                                                     PQconninfoFree);
        for (const PQconninfoOption* o = options.get(); o && o->keyword; ++o) {
            const QByteArray key(o->keyword), value(o->val ? o->val : "");
            const bool place = key == "host" || key == "hostaddr" || key == "port";
            const bool wanted = place || key == "dbname" || key == "user" || key == "target_session_attrs";
            if (wanted && !value.isEmpty() && !(place && where) && !has(key.constData()))
                kw.append(qMakePair(key, value));
        }
        if (!where && !has("host") && !has("hostaddr") && PQhost(live) && *PQhost(live))
            kw.append(qMakePair(QByteArray("host"), QByteArray(PQhost(live))));
    }
    kw.append(qMakePair(QByteArray("application_name"), applicationName));
    kw.append(qMakePair(QByteArray("client_encoding"), QByteArray("UTF8")));
    // libpq ends a server's time at a turn of the clock's whole seconds, so N gives between N-1
    // and N: one more gives each server at least the seconds the settings say.
    if (m_connectTimeout > 0)
        kw.append(qMakePair(QByteArray("connect_timeout"), QByteArray::number(m_connectTimeout + 1)));
    return kw;
}

bool Database::usable(pg_conn* c) const
{
    return c && !m_broken && PQstatus(c) == CONNECTION_OK;
}

bool Database::isConnected() const
{
    return usable(current());
}

pg_conn* Database::connection()
{
    // The windows keep painting while a connection is being made; whatever one of their timers
    // asks meanwhile must not start a second one on the same handle.
    if (m_connecting)
        throw DbError(
            tr("O banco de dados ainda está atendendo a operação anterior. Aguarde e tente novamente."),
            QStringLiteral("55006"));
    pg_conn* c = current();
    if (!c) {
        openOwnConnection();
        return m_own;
    }
    // A server that ended the session while we were idle (a restart, a terminated backend)
    // has left its farewell on the socket: read it now, before a statement is sent into it.
    // The farewell message comes first and the end of the connection moments after it, so
    // once something arrived unasked the end is given a short while to follow.
    constexpr int farewellToCloseMs = 100;
    for (int reads = 0; reads < 4 && usable(c) && !PQisBusy(c); ++reads) {
        pollfd p{PQsocket(c), POLLIN, 0};
        if (p.fd < 0 || ::poll(&p, 1, reads == 0 ? 0 : farewellToCloseMs) <= 0 || !PQconsumeInput(c))
            break;
    }
    if (usable(c))
        return c;
    if (m_txOpen)
        raiseConnectionLost(QString::fromUtf8(PQerrorMessage(c)).trimmed());
    reconnect();
    return current();
}

void Database::checkConnected(pg_conn* c, qint64 elapsedMs)
{
    if (PQstatus(c) == CONNECTION_OK)
        return;
    const QString technical = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    // A refusal comes at once; an attempt that took the whole time was ended by it.
    if (m_connectTimeout > 0 && elapsedMs >= qint64(m_connectTimeout) * 1000)
        throw DbError(
            tr("Não foi possível conectar ao banco de dados: o servidor não respondeu em %1 segundos.")
                .arg(m_connectTimeout),
            QStringLiteral("08001"), technical.isEmpty() ? QStringLiteral("timeout expired") : technical);
    // A standby that is still read-only refuses a connection that asks for writes: a fail-over
    // under way, which the user waits out rather than calls for help about.
    if (readOnlyServerAnswers(c))
        throw DbError(readOnlyMessage(), QStringLiteral("08001"), technical);
    throw DbError(tr("Não foi possível conectar ao banco de dados."), QStringLiteral("08001"), technical);
}

QString Database::readOnlyMessage()
{
    return tr("O banco de dados está somente para leitura neste momento: o servidor principal pode estar "
              "sendo trocado. Tente novamente em instantes.");
}

pg_conn* Database::startOwnConnection()
{
    m_connecting = true;
    const auto done = qScopeGuard([this] { m_connecting = false; });
    QElapsedTimer elapsed;
    elapsed.start();
    bool cancelled = false;
    const ConnectionKeywords where = connectionSource ? connectionSource() : connectionKeywords();
    pg_conn* c = openConnection(where, m_connectIndicator ? m_indicatorDelayMs : -1, &cancelled);
    if (cancelled)
        throw DbError(tr("Conexão com o banco de dados cancelada pelo usuário."), QStringLiteral("57014"));
    if (!c)
        throw DbError(tr("Não foi possível conectar ao banco de dados."), QStringLiteral("08001"),
                      QStringLiteral("out of memory"));
    try {
        checkConnected(c, elapsed.elapsed());
    } catch (...) {
        PQfinish(c);
        throw;
    }
    return c;
}

void Database::openOwnConnection()
{
    m_own = startOwnConnection();
    m_broken = false;
    m_txOpen = false;
    try {
        // Dates are the plant's local times on both sides.
        exec(QStringLiteral("SELECT set_config('TimeZone', $1, false)"),
             {QString::fromUtf8(QTimeZone::systemTimeZoneId())});
        if (afterConnect)
            afterConnect(*this);
        captureSession();
    } catch (...) {
        PQfinish(m_own);
        m_own = nullptr;
        throw;
    }
}

void Database::captureSession()
{
    PgResult r = exec(QStringLiteral("SELECT current_setting('TimeZone'), current_setting('DateStyle'),"
                                     " current_setting('lc_numeric'),"
                                     " current_setting('tulka.nls_date_format', true),"
                                     " current_setting('tulka.nls_numeric_characters', true),"
                                     " current_setting('role'), current_setting('tulka.empresa', true),"
                                     " (SELECT json_agg(c) FROM pg_listening_channels() c), session_user"));
    static const char* const names[] = {"TimeZone", "DateStyle", "lc_numeric", "tulka.nls_date_format",
                                        "tulka.nls_numeric_characters"};
    QList<QPair<QString, QString>> settings;
    for (int i = 0; i < 5; ++i)
        if (!PQgetisnull(r.get(), 0, i))
            settings.append({QString::fromLatin1(names[i]), QString::fromUtf8(PQgetvalue(r.get(), 0, i))});
    m_sessionSettings = settings;
    const QString role = QString::fromUtf8(PQgetvalue(r.get(), 0, 5));
    m_sessionRole = role == QLatin1String("none") ? QString() : role;
    m_sessionCompany = QString::fromUtf8(PQgetvalue(r.get(), 0, 6)).trimmed();
    m_sessionUser = text(r, 8);
    m_sessionChannels.clear();
    const QJsonArray channels = QJsonDocument::fromJson(text(r, 7).toUtf8()).array();
    for (const QJsonValue& channel : channels)
        m_sessionChannels << channel.toString();
}

QString Database::sessionUser()
{
    if (m_sessionUser.isEmpty()) {
        PgResult r = exec(QStringLiteral("SELECT session_user"));
        m_sessionUser = text(r, 0);
    }
    return m_sessionUser;
}

// Everything a session had that a new server session lacks comes back here, and only here,
// after every reconnection: whatever else a session keeps is added to this one place.
void Database::restoreSession()
{
    // The role first: the company check and every later statement run under it.
    if (!m_sessionRole.isEmpty())
        exec(QStringLiteral("SELECT set_config('role', $1, false)"), {m_sessionRole});
    for (const auto& [name, value] : std::as_const(m_sessionSettings))
        exec(QStringLiteral("SELECT set_config($1, $2, false)"), {name, value});
    // Through the company's own procedure, so the user's right to it is checked again.
    if (!m_sessionCompany.isEmpty())
        exec(QStringLiteral("CALL pkg_tulka.set_empresa($1)"), {m_sessionCompany});
    // The session's notifications: LISTEN takes no parameters, so the name is quoted.
    for (const QString& channel : std::as_const(m_sessionChannels)) {
        const QByteArray name = channel.toUtf8();
        std::unique_ptr<char, void (*)(void*)> quoted(
            PQescapeIdentifier(current(), name.constData(), size_t(name.size())), PQfreemem);
        if (quoted)
            exec(QStringLiteral("LISTEN ") + QString::fromUtf8(quoted.get()));
    }
}

void Database::reconnect()
{
    m_broken = true;
    if (m_attached) {
        // The host's handle is reset in place: the host keeps a working connection too. libpq
        // goes through the host's own list of servers, so after a fail-over it reaches the
        // new primary.
        m_connecting = true;
        const auto done = qScopeGuard([this] { m_connecting = false; });
        QElapsedTimer elapsed;
        elapsed.start();
        resetConnection(m_attached);
        checkConnected(m_attached, elapsed.elapsed());
        PQsetClientEncoding(m_attached, "UTF8");
    } else {
        pg_conn* fresh = startOwnConnection();
        if (m_own)
            PQfinish(m_own);
        m_own = fresh;
    }
    m_broken = false;
    m_txOpen = false;
    restoreSession();
    Q_EMIT connectionRestored();
    if (m_announceReconnect)
        showInformation(tr("A conexão com o banco de dados foi restabelecida."));
}

void Database::close()
{
    closeDatasets();
    if (m_own) {
        PQfinish(m_own);
        m_own = nullptr;
        m_txOpen = false;
        m_broken = false;
        Q_EMIT connectionClosed();
    }
}

bool Database::inTransaction()
{
    pg_conn* c = current();
    if (!c)
        return false;
    if (!usable(c))
        return m_txOpen;
    const auto s = PQtransactionStatus(c);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction()
{
    // Beginning anew gives up whatever transaction a lost connection took with it.
    if (!usable(current()))
        m_txOpen = false;
    exec(QStringLiteral("BEGIN"));
}

void Database::commit()
{
    pg_conn* c = connection(); // a connection already known lost: nothing was committed
    QString transactionId, timeline;
    if (PQtransactionStatus(c) == PQTRANS_INTRANS) {
        PgResult r = exec(QStringLiteral("SELECT pg_current_xact_id_if_assigned()::text, %1")
                              .arg(QLatin1String(serverTimeline)));
        transactionId = text(r, 0);
        timeline = text(r, 1);
    }
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (const DbError& e) {
        if (!e.isConnectionLoss())
            throw;
        // The server decided one way or the other; whatever comes next starts afresh.
        m_txOpen = false;
        throw CommitUnknown(
            tr("A conexão com o banco de dados foi perdida enquanto a gravação era confirmada: "
               "não se sabe se ela foi gravada."),
            e.detail(), transactionId, timeline);
    }
}

void Database::rollback()
{
    const auto done = qScopeGuard([this] { m_txOpen = false; });
    if (usable(current()))
        exec(QStringLiteral("ROLLBACK"));
    // A lost connection took its transaction with it: the server rolled it back.
}

Database::Outcome Database::transactionOutcome(const CommitUnknown& lost)
{
    const QString& transactionId = lost.transactionId();
    if (transactionId.isEmpty())
        return Outcome::NotCommitted; // the transaction had written nothing
    const bool announce = m_announceReconnect;
    m_announceReconnect = false; // the caller says what happened, restored connection included
    const auto restore = qScopeGuard([this, announce] { m_announceReconnect = announce; });
    // A backend that has not yet noticed the loss may still hold the transaction open for
    // a moment; it is ended by the server as soon as it does.
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString status;
        try {
            PgResult r =
                exec(QStringLiteral("SELECT pg_xact_status($1::xid8), %1").arg(QLatin1String(serverTimeline)),
                     {transactionId});
            // A standby promoted since the commit left took over the primary's numbers only as far
            // as it had received them; beyond that it gives them to transactions of its own.
            if (text(r, 1) != lost.serverTimeline())
                return Outcome::Unknown;
            status = text(r, 0);
            if (status.isEmpty())
                return Outcome::Unknown;
        } catch (const DbError&) {
            return Outcome::Unknown;
        }
        if (status == QLatin1String("committed"))
            return Outcome::Committed;
        if (status == QLatin1String("aborted"))
            return Outcome::NotCommitted;
        ServerWait::run([] { return -1; }, [] { return SocketWait::Read; }, {250, -1});
    }
    return Outcome::Unknown;
}

QByteArray Database::parameterText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Whole numbers print without a fraction; the range test comes before the
        // conversion, which is undefined for infinities, NaN and values beyond 64 bits.
        if (std::isfinite(d) && std::abs(d) < 1e15 && d == std::trunc(d))
            return QByteArray::number(qint64(d));
        if (std::isnan(d))
            return "NaN";
        if (std::isinf(d))
            return d > 0 ? "Infinity" : "-Infinity";
        // The shortest text that is this double: 0.015 goes as "0.015", the decimal the user
        // typed, and not as the 17 digits of its binary value (0.014999999999999999).
        return shortestDecimal(d);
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

namespace {
// Asks the server to cancel the running statement. libpq's cancel request opens a
// connection of its own and blocks while doing so; a server that stopped answering
// must not freeze the window, so it is sent from a short-lived thread.
void sendCancel(pg_conn* c)
{
    PGcancel* cancel = PQgetCancel(c);
    if (!cancel)
        return;
    std::thread([cancel] {
        char error[256];
        PQcancel(cancel, error, sizeof error);
        PQfreeCancel(cancel);
    }).detach();
}

constexpr int cancelGraceMs = 10000;
} // namespace

pg_result* Database::awaitResult(pg_conn* c, bool& cancelled, bool& timedOut)
{
    const auto step = [c] {
        if (!PQconsumeInput(c))
            return SocketWait::Done; // the connection broke: the result says so
        return PQisBusy(c) ? SocketWait::Read : SocketWait::Done;
    };
    const auto socket = [c] {
        return PQsocket(c);
    };
    const auto end = ServerWait::run(socket, step, {m_statementTimeout * 1000, m_indicatorDelayMs});
    if (end != ServerWait::End::Done) {
        cancelled = end == ServerWait::End::Cancelled;
        timedOut = end == ServerWait::End::TimedOut;
        sendCancel(c);
        if (ServerWait::run(socket, step, {cancelGraceMs, -1}) != ServerWait::End::Done) {
            // Not even the cancel is answered: the connection is given up and made anew next time.
            m_broken = true;
            raiseConnectionLost(QStringLiteral("the server did not answer the cancel request"));
        }
    }
    pg_result* first = nullptr;
    while (pg_result* r = PQgetResult(c)) {
        if (!first)
            first = r;
        else
            PQclear(r);
    }
    return first;
}

PgResult Database::exec(const QString& statement, const QVariantList& values)
{
    const QByteArray sql = statement.toUtf8();
    return run(values, [&sql](pg_conn* c, int n, const char* const* v, const int* l, const int* f) {
        return PQsendQueryParams(c, sql.constData(), n, nullptr, v, l, f, 0);
    });
}

PgResult Database::execPrepared(const QString& statement, const QVariantList& values)
{
    return execReused(statement, values, 1);
}

PgResult Database::execReused(const QString& statement, const QVariantList& values)
{
    return execReused(statement, values, 2);
}

PgResult Database::execReused(const QString& statement, const QVariantList& values, int runsBeforePrepare)
{
    // Enough for every list and lookup of the module's windows; past it, statements simply
    // run unprepared rather than filling the server session without end.
    constexpr int maxPrepared = 256;
    pg_conn* c = connection();
    if (m_prepared.connection != c || m_prepared.backend != PQbackendPID(c)) {
        m_prepared = {};
        m_prepared.connection = c;
        m_prepared.backend = PQbackendPID(c);
    }
    const QByteArray sql = statement.toUtf8();
    QByteArray name = m_prepared.names.value(sql);
    if (name.isEmpty()) {
        // A statement run once is not worth a prepare; inside a failed transaction the
        // prepare itself would fail, so the plain run reports the real error.
        if (++m_prepared.runs[sql] < runsBeforePrepare || m_prepared.names.size() >= maxPrepared ||
            PQtransactionStatus(c) == PQTRANS_INERROR)
            return exec(statement, values);
        if (!m_prepared.genericPlans && PQtransactionStatus(c) == PQTRANS_IDLE) {
            // A prepared statement is planned anew on each run as long as the server judges
            // that cheaper, and for the module's lists (a slaughter day of a line, an order's
            // rows) it always does, although the planning costs more than the run. Their
            // parameters pick rows through the same indexes whatever their values, so one
            // generic plan per statement serves every run. Set outside a transaction
            // only: a rollback would take it back.
            exec(QStringLiteral("SELECT set_config('plan_cache_mode', 'force_generic_plan', false)"));
            m_prepared.genericPlans = true;
        }
        // The host shares this session, and a module loaded again may find an earlier
        // load's statements there: a prefix of our own and a number never used twice in
        // this process keep the names apart.
        static int drawn = 0;
        const QByteArray candidate = "tulka_" + QByteArray::number(++drawn);
        const int count = int(values.size());
        run({}, [&](pg_conn* conn, int, const char* const*, const int*, const int*) {
            return PQsendPrepare(conn, candidate.constData(), sql.constData(), count, nullptr);
        });
        if (m_prepared.connection != connection() || m_prepared.backend != PQbackendPID(connection()))
            return exec(statement, values); // the session changed under the prepare
        m_prepared.names.insert(sql, candidate);
        m_prepared.runs.remove(sql);
        name = candidate;
    }
    return run(values, [&name](pg_conn* conn, int n, const char* const* v, const int* l, const int* f) {
        return PQsendQueryPrepared(conn, name.constData(), n, v, l, f, 0);
    });
}

PgResult Database::run(const QVariantList& values, const Sender& send)
{
    if (m_busy)
        throw DbError(
            tr("O banco de dados ainda está atendendo a operação anterior. Aguarde e tente novamente."),
            QStringLiteral("55006"));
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
    m_busy = true;
    const auto idle = qScopeGuard([this] {
        m_busy = false;
        Q_EMIT statementFinished();
    });
    bool cancelled = false, timedOut = false;
    pg_result* r = nullptr;
    if (send(c, n, ptrs.data(), lengths.data(), formats.data()))
        r = awaitResult(c, cancelled, timedOut);
    if (PQstatus(c) == CONNECTION_OK) {
        const auto tx = PQtransactionStatus(c);
        m_txOpen = tx == PQTRANS_INTRANS || tx == PQTRANS_INERROR;
    }
    if (!r)
        raiseConnectionLost(QString::fromUtf8(PQerrorMessage(c)).trimmed());
    const auto st = PQresultStatus(r);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return PgResult(r);
    const QString state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    if ((cancelled || timedOut) && state == QLatin1String("57014")) {
        PgResult guard(r);
        if (timedOut)
            throw DbError(tr("A operação passou do tempo limite de %1 segundos e foi cancelada no servidor.")
                              .arg(m_statementTimeout),
                          state);
        throw DbError(tr("Operação cancelada pelo usuário."), state);
    }
    if (PQstatus(c) != CONNECTION_OK || DbError::isConnectionLossState(state)) {
        PgResult guard(r);
        QString technical = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        if (technical.isEmpty())
            technical = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        raiseConnectionLost(technical);
    }
    if (state == QLatin1String("25006")) {
        // A write on a server that is read-only for now: a standby reached (through a pooler,
        // or a host list that accepts any server) while a fail-over is under way. Nothing was
        // done, and the same action works once the standby has been promoted.
        PgResult guard(r);
        throw DbError(readOnlyMessage(), state, QString::fromUtf8(PQresultErrorMessage(r)).trimmed());
    }
    raiseFromResult(r);
}

PgResult Database::execNamed(const QString& statement, const std::function<QVariant(const QString&)>& value,
                             bool reused)
{
    const ParsedStatement parsed = parseNamedParameters(statement);
    QVariantList values;
    values.reserve(parsed.names.size());
    for (const QString& name : parsed.names)
        values << value(name);
    return reused ? execReused(parsed.text, values) : exec(parsed.text, values);
}

void Database::raiseFromResult(pg_result* r)
{
    PgResult guard(r);
    auto field = [&](int code) {
        return QString::fromUtf8(PQresultErrorField(r, code));
    };
    QString state = field(PG_DIAG_SQLSTATE);
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    QString severity = field(PG_DIAG_SEVERITY_NONLOCALIZED);
    if (message.isEmpty()) {
        message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        throw DbError(message, state);
    }
    throw DbError(message, state, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT),
                  severity.isEmpty() ? QStringLiteral("ERROR") : severity);
}

void Database::raiseConnectionLost(const QString& technical)
{
    throw DbError(tr("A conexão com o banco de dados foi perdida e a operação não foi concluída. "
                     "Tente novamente: a próxima operação reconecta."),
                  QStringLiteral("08006"),
                  technical.isEmpty() ? QStringLiteral("no connection to the server") : technical);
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
