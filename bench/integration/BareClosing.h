#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>
#include <libpq-fe.h>

namespace tulka::bench {

// The closing of an order's receipts as the leanest client would make it: the same
// statements as the order detail's closing (the receipts' connection and the log's, both
// kept open) sent straight through libpq, the same documents built by hand from the rows,
// and the same HTTP calls on one kept-alive socket, waiting with blocking reads. It is the
// baseline the window's closing is measured against.
class BareClosing
{
public:
    BareClosing(PGconn* main, PGconn* log, const QString& host, quint16 port, const QByteArray& user,
                const QByteArray& apiPassword, const QByteArray& webhookPassword);

    // One closing, committed; false (with the reason on standard error) when something failed.
    bool fecha(int idOrdem);
    int statements() const { return m_statements; }
    int requests() const { return m_requests; }

private:
    PGresult* exec(PGconn* c, const QString& sql, const QList<QByteArray>& values = {});
    bool ok(PGresult* r);
    QByteArray http(const QByteArray& method, const QByteArray& path, const QByteArray& body,
                    const QByteArray& password);

    PGconn* m_main;
    PGconn* m_log;
    QString m_host;
    quint16 m_port;
    QByteArray m_user, m_apiPassword, m_webhookPassword;
    QTcpSocket m_socket;
    int m_statements = 0;
    int m_requests = 0;
    bool m_failed = false;
};

} // namespace tulka::bench
