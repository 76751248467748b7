// tulka-walkthrough: one truck of the demo plant from the receiving board to closed
// receipts, through the real windows on the offscreen platform, in one language. It
// pictures every window on the way, keeps the weighing ticket's PDF and ESC/P files and
// the documents the integration endpoint received, and writes an index of them in order.
// The connection comes from libpq's parameters and password file, as tulka-host's does.
#include "Database.h"
#include "IntegrationEndpoint.h"
#include "JanelasModais.h"
#include "Jornada.h"
#include "LanguageDispatcher.h"
#include "PlantaJornada.h"
#include "ReceivingIntegrations.h"
#include "ScaleWiring.h"
#include "ScriptedMessages.h"
#include "Walkthrough.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

using namespace tulka;

namespace {

// Returns the exit code 1 so that main can report and leave in one statement. The text goes to
// stderr, which keeps stdout for the list of files produced.
int falha(const QString& texto)
{
    std::fprintf(stderr, "tulka-walkthrough: %s\n", qPrintable(texto));
    return 1;
}

// Draws 24 characters from the operating system's random source. The 56 characters leave out the
// look-alikes l, o, I, O, 0 and 1; bounded(56) gives 0 to 55, so each index is valid.
QString senhaAleatoria()
{
    QString s;
    const QString letras = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    for (int i = 0; i < 24; ++i)
        s += letras.at(QRandomGenerator::system()->bounded(int(letras.size())));
    return s;
}

// The first line of a file that only its owner reads.
QString leSegredo(const QString& caminho, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("cannot read %1: %2").arg(caminho, f.errorString());
        return {};
    }
    // One read bit for the group or for others is enough to refuse the file: mode 640 fails, 600
    // passes.
    if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        *erro = QStringLiteral("%1 is readable by others; make it private (chmod 600)").arg(caminho);
        return {};
    }
    // Drops the line ending, and also any spaces around the password. An empty first line gives an
    // empty result with *erro untouched, which is how main tells an empty file from one it could
    // not use.
    return QString::fromUtf8(f.readLine()).trimmed();
}

} // namespace

// Arguments, password file and language are checked before anything is created on disk. Then come
// the output folder, the endpoint, the settings file and the two database connections, in that
// order, because each later stage uses paths, the port or the password made by an earlier one.
int main(int argc, char** argv)
{
    // Never a display: every window is drawn offscreen and pictured.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin in this constructor, so the variable above has to be set
    // already.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tulka-walkthrough"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Walks one truck of the demo plant from the receiving board to closed receipts through the real "
        "windows, offscreen, and saves a picture of every window, the weighing ticket files and the "
        "documents "
        "the integration endpoint received, with an index.html. Meant for a fresh copy of the demo database: "
        "it changes that plant (the company weighs trucks apart, the order's line uses the integration "
        "API)."));
    // This takes -h for the help, so the host's short name has to be the capital H.
    cli.addHelpOption();
    QCommandLineOption host({"H", "host"}, "Database server host or socket folder.", "host");
    QCommandLineOption port({"p", "port"}, "Database server port.", "port");
    QCommandLineOption dbname({"d", "dbname"}, "Database name.", "name");
    QCommandLineOption user({"U", "user"}, "Database user.", "user");
    QCommandLineOption language("language", "Interface language: 1 Portuguese, 2 Spanish, 3 English.", "n",
                                "1");
    QCommandLineOption output("output", "Folder for the pictures, tickets, documents and index.html.",
                              "folder");
    QCommandLineOption loginUser("login-user", "The user who confirms the documentation check.", "user");
    QCommandLineOption loginPasswordFile("login-password-file",
                                         "A private file whose first line is that user's password.", "file");
    QCommandLineOption until("until", "Stop after this step (for example \"ticket\").", "step");
    QCommandLineOption scalePort("scale-port", "Where the scale simulator's pseudo-terminal is linked.",
                                 "path");
    QCommandLineOption adminHost("admin-host",
                                 "Host or socket folder of the administrator's connection, which "
                                 "prepares the plant (default: --host).",
                                 "host");
    QCommandLineOption adminUser("admin-user", "The administrator who prepares the plant (default: --user).",
                                 "user");
    cli.addOptions({host, port, dbname, user, language, output, loginUser, loginPasswordFile, until,
                    scalePort, adminHost, adminUser});
    // Prints and exits by itself on --help or on an unknown option, so the code below sees only
    // arguments that parsed.
    cli.process(app);
    if (!cli.isSet(output) || !cli.isSet(loginUser) || !cli.isSet(loginPasswordFile))
        return falha(
            QStringLiteral("--output, --login-user and --login-password-file are needed (see --help)"));

    QString erro;
    const QString senhaLogin = leSegredo(cli.value(loginPasswordFile), &erro);
    if (senhaLogin.isEmpty())
        return falha(erro.isEmpty() ? QStringLiteral("the login password file is empty") : erro);
    // toInt gives 0 for text that is not a number; the flag separates that case, and the range
    // check turns down a real 0 or 4.
    bool idiomaOk = false;
    const int idioma = cli.value(language).toInt(&idiomaOk);
    if (!idiomaOk || idioma < 1 || idioma > 3)
        return falha(QStringLiteral("--language takes 1, 2 or 3"));
    const QDir saida(cli.value(output));
    // Creates missing parent folders too, and succeeds when the folder is already there, so a run
    // can reuse an output folder.
    if (!saida.mkpath(QStringLiteral(".")))
        return falha(QStringLiteral("cannot create %1").arg(saida.path()));

    // The outside services: an endpoint in this process, its documents kept in the output.
    endpoint::IntegrationEndpoint integracao;
    // Made anew for each run and held in memory here; the same value goes to the endpoint now and
    // to the plant's setup below, and the two must agree for the documents to be accepted.
    const QString senhaIntegracao = senhaAleatoria();
    integracao.setCredentials(QStringLiteral("tulka"), senhaIntegracao);
    integracao.setStoreDir(saida.filePath(QStringLiteral("integracao")));
    QDir().mkpath(saida.filePath(QStringLiteral("integracao")));
    // Has to come before the plant is prepared, since the address stored there carries the port
    // the endpoint is listening on.
    if (!integracao.listen())
        return falha(
            QStringLiteral("the integration endpoint did not start: %1").arg(integracao.errorString()));

    // The ticket printer is a file of the output folder; the settings say so.
    const QString impressora = saida.filePath(QStringLiteral("impressora-ticket.prn"));
    // Clears what an earlier run printed. The index links this file whenever it exists, so a
    // leftover would be shown as this run's ticket.
    QFile::remove(impressora);
    const QString conf = saida.filePath(QStringLiteral("recebimento.conf"));
    {
        // The inner block closes the file, and so flushes it, before TULKA_SETTINGS points to it.
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return falha(QStringLiteral("cannot write %1").arg(conf));
        f.write(QStringLiteral("[ticket]\ndevice=%1\n[integracao]\nconnect_timeout=5\nread_timeout=30\n")
                    .arg(impressora)
                    .toUtf8());
    }
    qputenv("TULKA_SETTINGS", conf.toUtf8());
    qputenv("ClientName", "DEMO-ESTACAO");

    test::ScriptedMessages mensagens; // every message is answered and kept for the index
    LanguageDispatcher idiomas;
    idiomas.setActiveLanguage(idioma);
    installScaleServices();
    installReceivingIntegrations();

    // The clerk's connection runs the windows; the plant is prepared on the administrator's.
    auto parametros = [&](const QCommandLineOption& h, const QCommandLineOption& u) {
        // Builds one "NAME=value" entry for each option that was given; an option left out adds no
        // entry, so the connection's own defaults can apply.
        QStringList params;
        auto param = [&](const char* nome, const QCommandLineOption& o) {
            if (cli.isSet(o))
                params << QString::fromLatin1(nome) + u'=' + cli.value(o);
        };
        // Falls back to the clerk's option when the administrator's was not given. With --host db1
        // --user clerk --admin-user chief, both connections get HOST=db1, the clerk's gets USER
        // NAME=clerk and the administrator's USER NAME=chief.
        param("HOST", cli.isSet(h) ? h : host);
        param("PORT", port);
        param("DATABASE NAME", dbname);
        param("USER NAME", cli.isSet(u) ? u : user);
        return params;
    };
    Database db(QStringLiteral("Data_Base"));
    db.setParams(parametros(host, user));
    Database admin(QStringLiteral("Walkthrough_Admin"));
    admin.setParams(parametros(adminHost, adminUser));
    e2e::Walkthrough roteiro(saida, idioma);
    try {
        db.connection();
        // The company is set on the clerk's session before captureSession, so that call finds
        // company 1 already chosen.
        db.exec(QStringLiteral("CALL pkg_tulka.set_empresa(1)"));
        db.captureSession();
        e2e::PlantaJornada planta;
        // The plant and the journey must name the same path, so dados.portaBalanca is copied from
        // here and not worked out again. By default it lies in the output folder as "balanca".
        planta.portaBalanca =
            cli.isSet(scalePort) ? cli.value(scalePort) : saida.filePath(QStringLiteral("balanca"));
        planta.urlIntegracao = QStringLiteral("http://127.0.0.1:%1").arg(integracao.port());
        planta.usuarioIntegracao = QStringLiteral("tulka");
        planta.senhaIntegracao = senhaIntegracao;
        // The plant has to be ready before percorre opens the journey, and the administrator's
        // connection is closed as soon as this is done.
        e2e::preparaPlanta(admin, planta);
        admin.close();

        e2e::DadosJornada dados;
        dados.portaBalanca = planta.portaBalanca;
        dados.usuarioLogin = cli.value(loginUser);
        dados.senhaLogin = senhaLogin;
        dados.saida = saida;
        e2e::Jornada jornada(dados, mensagens);
        jornada.ultimoPasso = cli.value(until);
        // The step's name becomes both the picture's caption and part of its file name. The lambda
        // holds roteiro by reference, which is sound because roteiro is declared outside the try
        // block and outlives jornada.
        jornada.aposPasso = [&](const QString& passo) {
            roteiro.fotografa(passo);
        };
        // Problems come back as a list, so a journey that stopped halfway still gets its index,
        // with the pictures taken so far and a "Stopped" section. An exception goes to the catch
        // below instead, and then no index is written.
        const QStringList problemas = jornada.percorre();
        roteiro.escreveIndice(jornada.tickets(), mensagens.texts(), problemas);
        QFile::remove(planta.portaBalanca);
        // stdout gets the index's path first, then one ticket path per line, even when the run
        // goes on to report problems.
        std::printf("%s\n", qPrintable(saida.filePath(QStringLiteral("index.html"))));
        for (const QString& t : jornada.tickets())
            std::printf("%s\n", qPrintable(t));
        // Checked last, so the exit code is 1 for a stopped journey although its files are in
        // place; several problems are joined into one line with "; ".
        if (!problemas.isEmpty())
            return falha(problemas.join(QStringLiteral("; ")));
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
    return 0;
}
