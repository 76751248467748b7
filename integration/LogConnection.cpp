#include "LogConnection.h"

#include "Database.h"
#include "DbError.h"

#include <QAtomicInteger>
#include <libpq-fe.h>

namespace tulka {

namespace {

// The main connection's parameters; where they do not say where the server is (a handle
// the host attached without them), the main connection's own view of it fills them in.
QStringList parametrosDe(Database& main)
{
    QStringList params = main.params();
    const auto missing = [&](const char* name) {
        return main.param(QLatin1String(name)).trimmed().isEmpty();
    };
    pg_conn* c = main.attachedHandle() ? main.attachedHandle() : main.connection();
    const auto fill = [&](const char* name, const char* value) {
        if (missing(name) && value && *value)
            params << QLatin1String(name) + u'=' + QString::fromUtf8(value);
    };
    if (missing("SERVER NAME")) {
        fill("HOST", PQhost(c));
        fill("PORT", PQport(c));
    }
    fill("DATABASE NAME", PQdb(c));
    fill("USER NAME", PQuser(c));
    return params;
}

} // namespace

LogConnection::LogConnection(Database& main) : m_main(main) {}

LogConnection::~LogConnection() = default;

Database& LogConnection::database()
{
    if (m_db)
        return *m_db;
    static QAtomicInteger<int> counter;
    auto db = std::make_unique<Database>(
        QStringLiteral("tulka_integracao_log_%1").arg(counter.fetchAndAddRelaxed(1)));
    db->setParams(parametrosDe(m_main));
    db->setConnectTimeout(m_main.connectTimeout());
    db->setConnectWaitIndicator(true);
    // A statement of the log never runs long; one that waits does so on a lock.
    db->setStatementTimeout(30);
    // The log is written in the middle of the user's action, which says what happened.
    db->setAnnounceReconnect(false);
    db->afterConnect = [](Database& log) {
        // Waits on a lock held by the screen's own open transaction would never end on a
        // single thread: give up after a while instead.
        log.exec(QStringLiteral("SELECT set_config('lock_timeout', '10s', false),"
                                " set_config('application_name', 'tulka-integracao-log', false)"));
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
