#include "OrderChanges.h"

#include "Database.h"
#include "DbError.h"

#include <QScopeGuard>
#include <QSocketNotifier>
#include <libpq-fe.h>
#include <algorithm>
#include <memory>

namespace tulka {

namespace {
const QString channelPrefix = QStringLiteral("tulka_ordem_");
constexpr int firstRetryMs = 1000;
constexpr int longestRetryMs = 30000;
} // namespace

OrderChanges& OrderChanges::of(Database& db)
{
    if (auto* existing = db.findChild<OrderChanges*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    // Owned by the database (its QObject parent): the listener goes with its connection.
    return *new OrderChanges(db);
}

OrderChanges::OrderChanges(Database& db) : QObject(&db), m_db(db)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &OrderChanges::tryReconnect);
    // What arrived with a statement's result is read once the statement has ended, outside it.
    connect(&db, &Database::statementFinished, this, &OrderChanges::drain, Qt::QueuedConnection);
    connect(&db, &Database::connectionRestored, this, &OrderChanges::restored);
    connect(&db, &Database::connectionClosed, this, [this] {
        disarm();
        m_retry.stop();
        m_companies.clear();
    });
}

OrderChanges::~OrderChanges() = default;

QString OrderChanges::channel(int company)
{
    return channelPrefix + QString::number(company);
}

bool OrderChanges::follow(int company)
{
    if (company <= 0)
        return false;
    if (m_companies.contains(company) && m_notifier)
        return true;
    // The server says which companies the session may work for; another company's changes
    // are none of its business.
    PgResult allowed = m_db.exec(QStringLiteral("SELECT tulka.permissao_empresa($1)"), {double(company)});
    if (PQntuples(allowed.get()) < 1 || QByteArray(PQgetvalue(allowed.get(), 0, 0)).toInt() != 1)
        return false;
    // LISTEN takes no parameters; the name is made of a prefix and a number only.
    m_db.exec(QStringLiteral("LISTEN ") + channel(company));
    m_companies.insert(company);
    // A reconnection listens again on what the session listens on now.
    m_db.captureSession();
    arm();
    return true;
}

void OrderChanges::arm()
{
    pg_conn* c = m_db.handle();
    const int fd = c && PQstatus(c) == CONNECTION_OK ? PQsocket(c) : -1;
    if (fd < 0) {
        disarm();
        return;
    }
    if (m_notifier && m_notifier->socket() == fd) {
        m_notifier->setEnabled(true);
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &OrderChanges::socketReady);
}

void OrderChanges::disarm()
{
    m_notifier.reset();
}

void OrderChanges::socketReady()
{
    if (m_db.isBusy()) {
        // The running statement reads the socket; what it brings is read when it ends.
        if (m_notifier)
            m_notifier->setEnabled(false);
        return;
    }
    pg_conn* c = m_db.handle();
    if (!c || !PQconsumeInput(c) || PQstatus(c) != CONNECTION_OK) {
        connectionLost(true);
        return;
    }
    drain();
}

void OrderChanges::drain()
{
    if (m_companies.isEmpty() || m_db.isBusy())
        return;
    pg_conn* c = m_db.handle();
    if (!c)
        return;
    QList<QPair<int, double>> changed;
    const int self = PQbackendPID(c);
    while (PGnotify* n = PQnotifies(c)) {
        const std::unique_ptr<PGnotify, void (*)(void*)> owned(n, PQfreemem);
        const QString name = QString::fromUtf8(n->relname);
        if (n->be_pid == self || !name.startsWith(channelPrefix))
            continue;
        bool okCompany = false, okOrder = false;
        const int company = name.mid(channelPrefix.size()).toInt(&okCompany);
        const double order = QString::fromUtf8(n->extra).toDouble(&okOrder);
        if (okCompany && okOrder && m_companies.contains(company) && !changed.contains(qMakePair(company, order)))
            changed.append({company, order});
    }
    if (PQstatus(c) != CONNECTION_OK) {
        connectionLost(false);
    } else if (!m_retry.isActive()) {
        arm();
    }
    for (const auto& [company, order] : std::as_const(changed))
        Q_EMIT orderChanged(company, order);
}

void OrderChanges::connectionLost(bool whileIdle)
{
    // A closed socket stays readable: stop watching it before it floods the event loop.
    disarm();
    // A loss a statement ran into was told to the user, whose next action reconnects and says
    // so (the listening comes back with it). One seen here while nobody used the connection
    // is made good here, quietly.
    if (!whileIdle || m_companies.isEmpty() || m_retry.isActive())
        return;
    m_retryMs = firstRetryMs;
    m_retry.start(m_retryMs);
}

void OrderChanges::tryReconnect()
{
    if (m_companies.isEmpty())
        return;
    if (m_db.isBusy()) {
        m_retry.start(m_retryMs);
        return;
    }
    // Nobody asked for it: the user is not told, as nothing of theirs failed.
    const bool announce = m_db.announcesReconnect();
    m_db.setAnnounceReconnect(false);
    const auto restore = qScopeGuard([this, announce] { m_db.setAnnounceReconnect(announce); });
    try {
        m_db.connection(); // reconnects when the connection is gone; restored() follows
        if (!m_notifier)
            restored();
    } catch (const DbError&) {
        m_retryMs = std::min(m_retryMs * 2, longestRetryMs);
        m_retry.start(m_retryMs);
    }
}

void OrderChanges::restored()
{
    m_retry.stop();
    if (m_companies.isEmpty())
        return;
    arm();
    Q_EMIT resynced();
}

} // namespace tulka
