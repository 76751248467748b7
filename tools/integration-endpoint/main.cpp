// tulka-integracao-endpoint: a local stand-in for the outside integration services,
// for the demo and for trying an installation: receives webhook documents and
// integration API calls over HTTP or HTTPS and keeps them in a folder.
#include "IntegrationEndpoint.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using tulka::endpoint::Answer;
using tulka::endpoint::IntegrationEndpoint;

// Every setting is applied before the port opens, so the first request already meets the final
// answer, credentials and folder. The exit status is 2 for a bad option or password file, 1 when
// listening fails, and otherwise that of the event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tulka-integracao-endpoint"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Recebe os documentos de webhook e as chamadas da API de integração em 127.0.0.1 e os guarda numa "
        "pasta.\n"
        "A senha esperada vem da variável TULKA_ENDPOINT_SENHA ou do arquivo de --arquivo-senha."));
    p.addHelpOption();
    p.addOption({{QStringLiteral("p"), QStringLiteral("porta")},
                 QStringLiteral("Porta (0: uma livre)."),
                 QStringLiteral("porta"),
                 QStringLiteral("8089")});
    p.addOption({QStringLiteral("certificado"), QStringLiteral("Certificado PEM: atende em HTTPS."),
                 QStringLiteral("arquivo")});
    p.addOption({QStringLiteral("chave"), QStringLiteral("Chave privada PEM do certificado."),
                 QStringLiteral("arquivo")});
    p.addOption({QStringLiteral("usuario"), QStringLiteral("Usuário da autenticação básica exigida."),
                 QStringLiteral("nome")});
    p.addOption({QStringLiteral("arquivo-senha"), QStringLiteral("Arquivo com a senha esperada (uma linha)."),
                 QStringLiteral("arquivo")});
    p.addOption({QStringLiteral("resposta"),
                 QStringLiteral(
                     "ok | status:TEXTO | error:CODIGO[:CORPO] | text:CORPO | broken | drip:MS (um byte a cada MS, "
                     "sem fim) | big:BYTES[:tamanho] (resposta desse tamanho), com @MS para atrasar."),
                 QStringLiteral("resposta"), QStringLiteral("ok")});
    p.addOption({QStringLiteral("pasta"), QStringLiteral("Pasta onde guardar o que recebe."),
                 QStringLiteral("pasta")});
    p.process(app);

    QTextStream err(stderr), out(stdout);
    // Parsed before anything is opened; the one result becomes the default answer for every
    // request, as this program queues no others.
    const auto answer = Answer::parse(p.value(QStringLiteral("resposta")));
    if (!answer) {
        err << "resposta inválida: " << p.value(QStringLiteral("resposta")) << Qt::endl;
        return 2;
    }
    bool ok = false;
    const uint port = p.value(QStringLiteral("porta")).toUInt(&ok);
    // toUInt accepts values beyond 16 bits, and the later quint16 cast would wrap them: 65536
    // would turn into 0, which means any free port.
    if (!ok || port > 65535) {
        err << "porta inválida" << Qt::endl;
        return 2;
    }

    IntegrationEndpoint endpoint;
    endpoint.setDefaultAnswer(*answer);
    // Without --usuario no credentials are set, so every request is accepted, and neither the
    // variable nor the password file is looked at.
    if (p.isSet(QStringLiteral("usuario"))) {
        QString senha = qEnvironmentVariable("TULKA_ENDPOINT_SENHA");
        // The file wins over the variable when both are given. An unreadable file ends the program
        // instead of falling back to the variable.
        if (p.isSet(QStringLiteral("arquivo-senha"))) {
            QFile f(p.value(QStringLiteral("arquivo-senha")));
            if (!f.open(QIODevice::ReadOnly)) {
                err << "arquivo de senha ilegível" << Qt::endl;
                return 2;
            }
            // Only the first line counts. Trimming removes its line end, and also any blanks
            // around the password itself.
            senha = QString::fromUtf8(f.readLine()).trimmed();
        }
        endpoint.setCredentials(p.value(QStringLiteral("usuario")), senha);
    }
    if (p.isSet(QStringLiteral("pasta")))
        endpoint.setStoreDir(p.value(QStringLiteral("pasta")));
    // The certificate alone selects HTTPS; --chave without it has no effect.
    const bool tls = p.isSet(QStringLiteral("certificado"));
    const bool listening = tls ? endpoint.listenTls(p.value(QStringLiteral("certificado")),
                                                    p.value(QStringLiteral("chave")), quint16(port))
                               : endpoint.listen(quint16(port));
    if (!listening) {
        err << "não foi possível atender na porta " << port << ": " << endpoint.errorString() << Qt::endl;
        return 1;
    }
    // The lambda writes through `out` by reference, which holds because both streams outlive
    // app.exec(). Qt::endl flushes each line, so the log can be followed through a pipe.
    QObject::connect(
        &endpoint, &IntegrationEndpoint::requestReceived, &app, [&](const tulka::endpoint::Received& r) {
            out << r.method << ' ' << r.path << ' ' << r.body.size() << " bytes -> " << r.answeredStatus
                << (r.authorized ? "" : " (credenciais recusadas)") << Qt::endl;
        });
    // The port is asked from the endpoint, not taken from the option, because with --porta 0 the
    // system chooses it.
    out << (tls ? "https" : "http") << "://127.0.0.1:" << endpoint.port() << Qt::endl;
    return app.exec();
}
