#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

class QSocketNotifier;

namespace tulka {

class Database;

// Follows the orders other workstations change. The database announces every committed
// change of an order (its receipts, weighings, invoices, pens, documentation check) on its
// company's channel; this listens on the channels of the companies the session may work for,
// on the database's own connection, and reads the announcements when its socket has data —
// no polling, and nothing read while a statement is using the connection (what arrived with
// its result is read as soon as it ends). The session's own changes are not echoed back: its
// windows already show them.
//
// A connection lost while idle is made anew (quietly, a second later and then less often, never
// while the connection is busy); one lost under a statement is made anew by the user's next
// action, as always. Either reconnection listens again, and `resynced` asks the windows for
// one full refresh, since changes may have gone by meanwhile.
class OrderChanges : public QObject
{
    Q_OBJECT
public:
    // The one listener of a database (created on first use, owned by the database).
    static OrderChanges& of(Database& db);
    ~OrderChanges() override;

    // Starts following the company's orders; false (and nothing followed) when the session may
    // not work for it. Following the same company again costs nothing.
    bool follow(int company);
    bool follows(int company) const { return m_companies.contains(company); }
    // The channel a company's changes are announced on.
    static QString channel(int company);

Q_SIGNALS:
    void orderChanged(int company, double order);
    // The connection was made anew: whatever was shown may have changed meanwhile.
    void resynced();

private:
    explicit OrderChanges(Database& db);
    void arm();
    void disarm();
    void socketReady();
    void drain();
    void connectionLost(bool whileIdle);
    void tryReconnect();
    void restored();

    Database& m_db;
    QSet<int> m_companies;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
    int m_retryMs = 0;
};

} // namespace tulka
