#include "LogConnection.h"

#include "Database.h"
#include "DbError.h"

#include <QAtomicInteger>
#include <libpq-fe.h>

namespace tulka {

LogConnection::LogConnection(Database& main) : m_main(main) {}

LogConnection::~LogConnection() = default;

Database& LogConnection::database()
{
    if (m_db)
        return *m_db;
    static QAtomicInteger<int> counter;
    auto db = std::make_unique<Database>(
        QStringLiteral("tulka_integracao_log_%1").arg(counter.fetchAndAddRelaxed(1)));
    db->setConnectTimeout(m_main.connectTimeout());
    db->setConnectWaitIndicator(true);
    // Where the main connection goes, its whole list of servers included, asked again on every
    // reopening: after a fail-over the log reaches the new primary too.
    db->connectionSource = [&main = m_main] {
        return main.connectionKeywords("tulka-integracao-log");
    };
    // A statement of the log never runs long; one that waits does so on a lock.
    db->setStatementTimeout(30);
    // The log is written in the middle of the user's action, which says what happened.
    db->setAnnounceReconnect(false);
    db->afterConnect = [&main = m_main](Database& log) {
        // Waits on a lock held by the screen's own open transaction would never end on a
        // single thread: give up after a while instead. Set here rather than as startup
        // options, which a connection pooler refuses.
        log.exec(QStringLiteral("SELECT set_config('lock_timeout', '10s', false)"));
        // The log's times read as the module's own session reads them.
        if (main.isConnected())
            if (const char* zone = PQparameterStatus(main.connection(), "TimeZone"); zone && *zone)
                log.exec(QStringLiteral("SELECT set_config('TimeZone', $1, false)"),
                         {QString::fromUtf8(zone)});
    };
    m_db = std::move(db);
    return *m_db;
}

QVariant scalarOf(Database& db, const QString& statement, const QVariantList& values)
{
    const PgResult r = db.exec(statement, values);
    if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
}

QString senhaIntegracaoApi(Database& db, double idIntegracaoApi)
{
    const bool rotina =
        !scalarOf(db, QStringLiteral("SELECT to_regproc('pkg_integracao.senha_api')")).isNull();
    const QVariant senha =
        rotina
            ? scalarOf(db, QStringLiteral("SELECT pkg_integracao.senha_api($1::numeric)"), {idIntegracaoApi})
            : scalarOf(
                  db,
                  QStringLiteral(
                      "SELECT senha FROM tulka_mat.integracao_api WHERE id_integracao_api = $1::numeric"),
                  {idIntegracaoApi});
    return senha.toString().trimmed();
}

} // namespace tulka
