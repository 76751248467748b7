#include "LogConnection.h"

#include "Database.h"
#include "DbError.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <libpq-fe.h>
#include <vector>

namespace tulka {

LogConnection::LogConnection(Database& main) : m_main(main) {}

LogConnection::~LogConnection()
{
    if (m_db)
        m_db->detachHandle();
    m_db.reset();
    if (m_conn)
        PQfinish(m_conn);
}

Database& LogConnection::database()
{
    if (m_db && PQstatus(m_conn) == CONNECTION_OK)
        return *m_db;
    if (m_db) {
        m_db->detachHandle();
        m_db.reset();
    }
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }

    pg_conn* main = m_main.connection();
    // Where the main connection goes, its whole list of servers included: after a fail-over
    // the log reaches the new primary too.
    const ConnectionKeywords kw = m_main.connectionKeywords("tulka-integracao-log");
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
        throw DbError(QStringLiteral("Não foi possível abrir a conexão do log de integração: %1").arg(msg),
                      QStringLiteral("08001"));
    }
    m_conn = c;
    static QAtomicInteger<int> counter;
    m_db = std::make_unique<Database>(
        QStringLiteral("tulka_integracao_log_%1").arg(counter.fetchAndAddRelaxed(1)));
    m_db->attachHandle(m_conn);
    m_db->setAnnounceReconnect(false); // the main connection says it for the module
    // Waits on a lock held by the screen's own open transaction would never end on a single
    // thread: give up after a while instead. Set here rather than as startup options, which a
    // connection pooler refuses.
    m_db->exec(QStringLiteral("SELECT set_config('lock_timeout', '10s', false),"
                              " set_config('statement_timeout', '30s', false)"));
    if (const char* zone = PQparameterStatus(main, "TimeZone"); zone && *zone)
        m_db->exec(QStringLiteral("SELECT set_config('TimeZone', $1, false)"), {QString::fromUtf8(zone)});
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
