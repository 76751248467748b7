// tulka-host: stands in for the ERP's main program. It opens the database
// connection, publishes its parameters for the module (never the password), loads
// the plug-in, and calls DBSync, Ex_F_RecebimentoGado and LibExit in that order.
#include "BoardReady.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLibrary>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using ExBoardFn = void (*)(void*, bool);
using LibExitFn = void (*)();

struct ConnectionCloser
{
    void operator()(PGconn* c) const { PQfinish(c); }
};

int fail(const QString& message)
{
    std::fprintf(stderr, "tulka-host: %s\n", qPrintable(message));
    return 1;
}

bool run(PGconn* c, const char* sql, const std::vector<QByteArray>& values, QString* error)
{
    std::vector<const char*> p;
    for (const auto& v : values)
        p.push_back(v.constData());
    PGresult* r = PQexecParams(c, sql, int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok && error)
        *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
}

// The options libpq connected with (as given, host lists included), passwords left out.
QHash<QByteArray, QString> connectionOptions(PGconn* c)
{
    QHash<QByteArray, QString> used;
    PQconninfoOption* options = PQconninfo(c);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) {
        const QByteArray key(o->keyword);
        if (o->val && *o->val && !key.contains("password"))
            used.insert(key, QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return used;
}

// Saves a picture of every visible top-level window into `path` (the board first).
void saveScreenshot(const QString& path)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String("F_RecebimentoGado")) {
            w->grab().save(path);
            std::fprintf(stderr, "tulka-host: screenshot saved to %s\n",
                         qPrintable(QDir().absoluteFilePath(path)));
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Where a launch's time goes, for --timing: the program's loading (before main), the
    // window system, the connection and hand-over, the plug-in, the board's show, its first paint.
    const double loadedAfterLaunch = millisecondsSinceLaunch();
    QElapsedTimer started;
    started.start();
    const auto now = [&started] {
        return double(started.nsecsElapsed()) / 1e6;
    };
    // Asking for help needs no display: the window system is opened only to run the board.
    bool helpOnly = false;
    for (int i = 1; i < argc; ++i)
        for (const char* h : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            helpOnly = helpOnly || qstrcmp(argv[i], h) == 0;
    const std::unique_ptr<QCoreApplication> application = helpOnly
                                                              ? std::make_unique<QCoreApplication>(argc, argv)
                                                              : std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *application;
    const double applicationAt = now();
    QApplication::setApplicationName(QStringLiteral("tulka-host"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Opens the cattle receiving board as the ERP would. The "
                                                 "connection comes from the options or the usual "
                                                 "PostgreSQL variables (PGHOST, PGPORT, PGDATABASE, PGUSER); "
                                                 "the password from ~/.pgpass or PGPASSFILE."));
    cli.addHelpOption();
    QCommandLineOption host({"H", "host"},
                            "Database server host or socket folder; several, comma-separated, for a "
                            "primary and its standbys (db1,db2).",
                            "host");
    QCommandLineOption port({"p", "port"}, "Database server port; one per host when several (5432,5432).",
                            "port");
    QCommandLineOption targetSessionAttrs(
        "target-session-attrs",
        "Which of the hosts to use: read-write reaches the one that takes writes, after a fail-over too.",
        "attrs");
    QCommandLineOption dbname({"d", "dbname"}, "Database name.", "name");
    QCommandLineOption user({"U", "user"}, "Database user.", "user");
    QCommandLineOption language("language", "Interface language: 1 Portuguese, 2 Spanish, 3 English.", "n",
                                "1");
    QCommandLineOption company("company", "Company of the session.", "code", "1");
    QCommandLineOption modeless("modeless", "Open the board as a modeless window.");
    QCommandLineOption library(
        "library", "The plug-in to load.", "path",
        QDir(QCoreApplication::applicationDirPath()).filePath("libtulka_recebimento.so"));
    QCommandLineOption screenshot("screenshot", "Save a picture of the board to this file and close it.",
                                  "png");
    QCommandLineOption timing(
        "timing",
        "Print the time from launch to the board painted with its orders and totals, and where it went.");
    QCommandLineOption connectTimeout("connect-timeout", "Seconds to wait for the database server to answer.",
                                      "seconds", "10");
    cli.addOptions({host, port, dbname, user, targetSessionAttrs, language, company, modeless, library,
                    screenshot, timing, connectTimeout});
    cli.process(app);

    std::vector<QByteArray> keys, values;
    auto add = [&](const char* k, const QCommandLineOption& o) {
        if (cli.isSet(o)) {
            keys.emplace_back(k);
            values.push_back(cli.value(o).toUtf8());
        }
    };
    add("host", host);
    add("port", port);
    add("dbname", dbname);
    add("user", user);
    add("target_session_attrs", targetSessionAttrs);
    keys.emplace_back("application_name");
    values.emplace_back("tulka-host");
    // A server that accepts and never answers must not hold the program for ever.
    bool timeoutOk = false;
    const int timeoutSeconds = cli.value(connectTimeout).toInt(&timeoutOk);
    if (!timeoutOk || timeoutSeconds < 1)
        return fail(QStringLiteral("--connect-timeout takes a whole number of seconds"));
    keys.emplace_back("connect_timeout");
    values.push_back(QByteArray::number(std::max(timeoutSeconds, 2)));
    std::vector<const char*> kp, vp;
    for (size_t i = 0; i < keys.size(); ++i) {
        kp.push_back(keys[i].constData());
        vp.push_back(values[i].constData());
    }
    kp.push_back(nullptr);
    vp.push_back(nullptr);
    std::unique_ptr<PGconn, ConnectionCloser> conn(PQconnectdbParams(kp.data(), vp.data(), 0));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        return fail(QString::fromUtf8(PQerrorMessage(conn.get())).trimmed());
    PQsetClientEncoding(conn.get(), "UTF8");

    QString error;
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (!run(conn.get(), "SELECT set_config('TimeZone', $1, false)", {zone}, &error) ||
        !run(conn.get(), "CALL pkg_tulka.set_empresa($1)", {cli.value(company).toUtf8()}, &error))
        return fail(error);

    // Rows a host left behind when it failed after publishing them go first: those of ended
    // sessions, and any of this one (behind a pooler a server session outlives its client).
    if (!run(conn.get(), "CALL tulka.remove_sessoes_encerradas()", {}, &error) ||
        !run(conn.get(), "DELETE FROM tulka.tulka_session WHERE starts_with(name, '*BDE*')", {}, &error))
        return fail(error);

    // The hand-over: one row per parameter, marked, in order. No password. Where the connection
    // was told to go, with every server of its list, so that the module's own connections
    // reach the primary after a fail-over as this one does.
    const QHash<QByteArray, QString> used = connectionOptions(conn.get());
    const auto option = [&used](const char* key, const char* current) {
        const QString v = used.value(key);
        return v.isEmpty() ? QString::fromUtf8(current ? current : "") : v;
    };
    const QList<QPair<QString, QString>> params{
        {"SERVER NAME", QString()},
        {"HOST", option("host", PQhost(conn.get()))},
        {"PORT", option("port", PQport(conn.get()))},
        {"DATABASE NAME", QString::fromUtf8(PQdb(conn.get()))},
        {"USER NAME", QString::fromUtf8(PQuser(conn.get()))},
        {"TARGET SESSION ATTRS", used.value("target_session_attrs")},
        {"LANGUAGE", cli.value(language)},
        {"DEFAULT COMPANY", cli.value(company)},
    };
    int order = 0;
    for (const auto& [name, value] : params) {
        if (!run(conn.get(), "INSERT INTO tulka.tulka_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                 {("*BDE*" + name).toUtf8(), value.toUtf8(), QByteArray::number(++order)}, &error))
            return fail(error);
    }

    // Until the module has taken them over, a failure takes the rows back.
    const auto withdraw = [&](const QString& message) {
        run(conn.get(), "DELETE FROM tulka.tulka_session WHERE starts_with(name, '*BDE*')", {}, nullptr);
        return fail(message);
    };
    const double connectedAt = now();
    QLibrary plugin(cli.value(library));
    if (!plugin.load())
        return withdraw(plugin.errorString());
    auto dbSync = reinterpret_cast<DBSyncFn>(plugin.resolve("DBSync"));
    auto openBoard = reinterpret_cast<ExBoardFn>(plugin.resolve("Ex_F_RecebimentoGado"));
    auto libExit = reinterpret_cast<LibExitFn>(plugin.resolve("LibExit"));
    if (!dbSync || !openBoard || !libExit)
        return withdraw("the library does not export DBSync, Ex_F_RecebimentoGado and LibExit");

    try {
        dbSync(nullptr, conn.get(), nullptr);
    } catch (const std::exception& e) {
        libExit();
        return withdraw(QStringLiteral("DBSync: %1").arg(QString::fromUtf8(e.what())));
    }

    const double pluginAt = now();
    double shownAt = -1;
    BoardReady* ready = nullptr; // owned by the application
    const bool isModeless = cli.isSet(modeless);
    if (cli.isSet(screenshot) || cli.isSet(timing)) {
        // Once the board has read its orders and totals and been painted: report,
        // picture it, close it.
        auto done = [&](QWidget*) {
            if (cli.isSet(timing)) {
                const double painted = now();
                const double launch = millisecondsSinceLaunch();
                std::fprintf(stderr, "tulka-host: board painted %.1f ms after start", painted);
                if (launch >= 0)
                    std::fprintf(stderr, " (%.1f ms after launch)", launch);
                // The program's loading is known only when the launcher gave its launch time.
                const QByteArray loading =
                    loadedAfterLaunch >= 0
                        ? "loading " + QByteArray::number(loadedAfterLaunch, 'f', 1) + " ms, "
                        : QByteArray();
                std::fprintf(stderr,
                             "\ntulka-host: %swindow system %.1f ms, connection and hand-over "
                             "%.1f ms, plug-in %.1f ms, the board's show %.1f ms, its first paint %.1f ms\n",
                             loading.constData(), applicationAt, connectedAt - applicationAt,
                             pluginAt - connectedAt, shownAt - pluginAt, painted - shownAt);
                if (!ready->painted())
                    std::fprintf(stderr, "tulka-host: no paint: the window system never showed the board\n");
            }
            QTimer::singleShot(cli.isSet(screenshot) ? 300 : 0, &app, [&] {
                if (cli.isSet(screenshot))
                    saveScreenshot(cli.value(screenshot));
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        w->close();
            });
        };
        ready = new BoardReady(done, &app);
        ready->onShown([&] { shownAt = now(); });
        // The first turn of the event loop happens inside the board's show, while
        // it is still reading; from there wait for it to announce the end.
        QTimer::singleShot(0, &app, [ready, done] {
            if (!ready->watch())
                done(nullptr);
        });
    }
    int status = 0;
    try {
        openBoard(nullptr, !isModeless);
        if (isModeless)
            QCoreApplication::exec();
    } catch (const std::exception& e) {
        // The board did not open (or failed): whoever started the host must know.
        std::fprintf(stderr, "tulka-host: %s\n", e.what());
        status = 1;
    }
    libExit();
    plugin.unload();
    return status;
}
