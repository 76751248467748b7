#pragma once

#include "Connecting.h"
#include "DbError.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>

struct pg_conn;
struct pg_result;

namespace tulka {

class Dataset;

// One result of the server, freed with its owner.
struct PgResultDeleter
{
    void operator()(pg_result* r) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultDeleter>;

// The module's database component. Normally it is attached to the host's open
// connection and never owns it; when nothing is attached and a statement needs the
// server, it opens a connection of its own from its parameter list and then runs
// its after-connect step. Every dataset names its database by name ("Data_Base").
//
// Statements wait for the server without freezing the windows (ServerWait): after a
// moment a wait indicator offers "Cancelar", which cancels the statement on the server,
// and a statement time-out ends a runaway one. A lost connection is reported in the
// user's words; the next statement outside a transaction reconnects (the host's handle is
// reset in place), puts back the session's settings and says once that it did. Connections
// take libpq's multi-host form: after a fail-over the reconnection reaches whichever server
// is the primary now, and a standby still read-only is told in the user's words too.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    // The database registered under that name (case-insensitive), or nullptr.
    static Database* find(const QString& databaseName);
    // Makes this the database its name resolves to, as when it was made (the latest one made
    // under a name is the one found). Lets one process hold two sessions of one name, as a
    // test of two workstations does, each taking the name while it acts.
    void takeName();
    // As find(), but throws a clear error when there is none.
    static Database& byName(const QString& databaseName);

    const QString& databaseName() const { return m_name; }

    // Adopts a foreign connection; it must be open and usable. Never closes it.
    void attachHandle(pg_conn* handle);
    // Closes the datasets and forgets the attached handle (the host keeps it open).
    void detachHandle();
    pg_conn* attachedHandle() const { return m_attached; }
    // The handle statements go to now (attached or own), as it is: nothing is checked, made or
    // read. For watching its socket between statements.
    pg_conn* handle() const { return current(); }

    // Lines "NAME=value" (USER NAME, SERVER NAME, HOST, PORT, DATABASE NAME, TARGET SESSION ATTRS,
    // DEFAULT COMPANY, ...). HOST and PORT may list several servers ("db1,db2").
    const QStringList& params() const { return m_params; }
    void setParams(const QStringList& lines) { m_params = lines; }
    QString param(const QString& name) const;
    // libpq connection keywords for a new connection to this database: this component's own,
    // and the second connections (the integration log, the login check) open with the same,
    // each naming itself by `applicationName`. From the parameter list; where it says nothing
    // of the server or database, from the live connection's own settings (its whole host list
    // and target_session_attrs). No password: libpq's own password file supplies it.
    ConnectionKeywords connectionKeywords(const QByteArray& applicationName = "tulka-recebimento") const;

    // Runs after the component opened a connection of its own (not after attaching).
    std::function<void(Database&)> afterConnect;
    // Where this component's own connections go when another component decides it (a second
    // connection that follows the module's one through a fail-over); by default its own
    // connectionKeywords(). Asked on every opening and reopening.
    std::function<ConnectionKeywords()> connectionSource;

    // Seconds to wait for the server when connecting or reconnecting (at least 2, as libpq).
    int connectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds <= 0 ? 0 : std::max(seconds, 2); }
    // Seconds a statement may run before it is cancelled on the server; 0: no limit.
    int statementTimeout() const { return m_statementTimeout; }
    void setStatementTimeout(int seconds) { m_statementTimeout = std::max(seconds, 0); }
    // Milliseconds a statement runs before the wait indicator shows.
    void setWaitIndicatorDelay(int ms) { m_indicatorDelayMs = ms; }
    // Whether opening a connection shows the wait indicator too (with its "Cancelar") once it
    // takes longer than that: for a connection opened in the middle of the user's action.
    void setConnectWaitIndicator(bool on) { m_connectIndicator = on; }

    // Takes note of the session's settings (time zone, formats, role, company, the channels it
    // listens on) that a reconnection puts back. Runs on attaching and on opening; call it after
    // changing them.
    void captureSession();
    // The session's login (the server's session_user, whatever role is set): read with the
    // session's settings, and once more only when they could not be read. A reconnection
    // logs in as the same user.
    QString sessionUser();
    // Whether a reconnection tells the user (the default) or leaves it to the caller.
    void setAnnounceReconnect(bool on) { m_announceReconnect = on; }
    bool announcesReconnect() const { return m_announceReconnect; }

    bool isConnected() const;
    // A statement is running or a connection is being made: the handle is not free.
    bool isBusy() const { return m_busy || m_connecting; }
    // The connection to use: the attached handle, or one opened now from the parameters.
    pg_conn* connection();
    // Closes every dataset on this database, then the own connection (an attached handle is
    // only detached by detachHandle()).
    void close();

    // Explicit transactions; outside one, each statement commits by itself. A transaction
    // whose connection was lost still counts as open until rolled back, so that nothing
    // runs on a new connection as if it were part of it.
    bool inTransaction();
    void startTransaction();
    // Throws CommitUnknown when the COMMIT went out and its reply was lost.
    void commit();
    void rollback();

    // What became of a transaction whose COMMIT reply was lost, asked of the server once the
    // connection is back: Unknown when the server that answers now is not the one that ran it
    // (a standby promoted since), where its transaction number may name another transaction.
    enum class Outcome
    {
        Committed,
        NotCommitted,
        Unknown
    };
    Outcome transactionOutcome(const CommitUnknown& lost);

    // Runs one statement with positional parameters ($1..$n); throws DbError on failure.
    // Binary values (QByteArray) travel in binary form, everything else as text.
    PgResult exec(const QString& statement, const QVariantList& values = {});
    // As exec(), for a statement the caller is likely to run again (a dataset's open): from
    // its second run on a connection it is prepared once and then executed by name, so the
    // server stops planning it anew each time. Per server session: a reconnection starts over.
    PgResult execReused(const QString& statement, const QVariantList& values = {});
    // As execReused, prepared from its first run: for a statement its window is known to run
    // again soon (a list refreshed all day), so that its first refresh finds the plan made.
    PgResult execPrepared(const QString& statement, const QVariantList& values = {});
    // Statements prepared on the current server session (for tests and diagnostics).
    int preparedCount() const { return int(m_prepared.names.size()); }
    // Runs a statement written with named parameters, resolving each name through `value`.
    // `reused`: the caller runs it again and again, prepared as by execReused.
    PgResult execNamed(const QString& statement, const std::function<QVariant(const QString&)>& value,
                       bool reused = false);

    void registerDataset(Dataset* d);
    void unregisterDataset(Dataset* d);
    void closeDatasets();

    // Text form of a value for a protocol parameter.
    static QByteArray parameterText(const QVariant& v);

Q_SIGNALS:
    void connectionClosed();
    void connectionRestored();
    // A statement's exchange with the server ended (well or not); notifications that arrived
    // with its result wait in the connection (a listener reads them then).
    void statementFinished();

private:
    PgResult execReused(const QString& statement, const QVariantList& values, int runsBeforePrepare);
    pg_conn* current() const { return m_attached ? m_attached : m_own; }
    bool usable(pg_conn* c) const;
    void openOwnConnection();
    pg_conn* startOwnConnection();
    void reconnect();
    void restoreSession();
    // Throws, in the user's words, why `c` (made or reset just now, in `elapsedMs`) is not connected.
    void checkConnected(pg_conn* c, qint64 elapsedMs);
    static QString readOnlyMessage();
    pg_result* awaitResult(pg_conn* c, bool& cancelled, bool& timedOut);
    // Sends through `send` (the values as protocol parameters), waits and checks the result.
    using Sender = std::function<int(pg_conn*, int count, const char* const* values, const int* lengths,
                                     const int* formats)>;
    PgResult run(const QVariantList& values, const Sender& send);
    [[noreturn]] void raiseFromResult(pg_result* r);
    [[noreturn]] void raiseConnectionLost(const QString& technical);

    QString m_name;
    QStringList m_params;
    pg_conn* m_attached = nullptr;
    pg_conn* m_own = nullptr;
    QList<Dataset*> m_datasets;
    int m_connectTimeout = 10;
    int m_statementTimeout = 0;
    int m_indicatorDelayMs = 500;
    bool m_connectIndicator = false;
    bool m_busy = false;
    bool m_connecting = false; // a connection is being made or reset
    bool m_txOpen = false;     // a transaction was open when last heard from the server
    bool m_broken = false;     // given up on (a cancel the server never answered): reconnect
    bool m_announceReconnect = true;
    QList<QPair<QString, QString>> m_sessionSettings;
    QString m_sessionRole;
    QString m_sessionCompany;
    QString m_sessionUser;
    QStringList m_sessionChannels; // LISTEN
    // Prepared statements of one server session (connection and backend process).
    struct PreparedStatements
    {
        pg_conn* connection = nullptr;
        int backend = 0;
        QHash<QByteArray, QByteArray> names; // statement text -> prepared name
        QHash<QByteArray, int> runs;         // unprepared runs of each text so far
        bool genericPlans = false;           // the session keeps one plan per prepared statement
    };
    PreparedStatements m_prepared;
};

} // namespace tulka
