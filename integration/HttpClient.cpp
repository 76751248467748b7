#include "HttpClient.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStandardPaths>
#include <QTimer>

namespace tulka {

HttpSettings HttpSettings::load()
{
    HttpSettings s;
    QString path = qEnvironmentVariable("TULKA_SETTINGS");
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                   .filePath(QStringLiteral("tulka/recebimento.conf"));
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("integracao"));
    const auto seconds = [&](const char* key, int fallbackMs) {
        bool ok = false;
        const double v = ini.value(QLatin1String(key)).toDouble(&ok);
        return ok && v > 0 ? int(v * 1000) : fallbackMs;
    };
    s.connectTimeoutMs = seconds("connect_timeout", s.connectTimeoutMs);
    s.readTimeoutMs = seconds("read_timeout", s.readTimeoutMs);
    s.caFile = ini.value(QStringLiteral("ca_file")).toString().trimmed();
    return s;
}

namespace {

// The system's roots plus the installation's own authorities; empty when the file
// holds no certificate. Read again only when the file changes.
QList<QSslCertificate> trustedWith(const QString& caFile)
{
    static QString cachedFile;
    static QDateTime cachedTime;
    static QList<QSslCertificate> cached;
    const QDateTime modified = QFileInfo(caFile).lastModified();
    if (caFile != cachedFile || modified != cachedTime) {
        cachedTime = modified;
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        cached =
            extra.isEmpty() ? QList<QSslCertificate>() : QSslConfiguration::systemCaCertificates() + extra;
        cachedFile = caFile;
    }
    return cached;
}

} // namespace

HttpAnswer sendHttp(const HttpRequest& request, const HttpSettings& settings)
{
    HttpAnswer answer;
    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    if (!request.user.isEmpty() || !request.password.isEmpty())
        req.setRawHeader("Authorization",
                         "Basic " + (request.user + u':' + request.password).toUtf8().toBase64());
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!settings.caFile.isEmpty()) {
            const QList<QSslCertificate> cas = trustedWith(settings.caFile);
            if (cas.isEmpty()) {
                answer.transportFailure = true;
                answer.errorText = QStringLiteral("Arquivo de certificados (ca_file) ilegível ou vazio: %1")
                                       .arg(settings.caFile);
                return answer;
            }
            tls.setCaCertificates(cas);
        }
        req.setSslConfiguration(tls);
    }

    QNetworkReply* reply = nam.sendCustomRequest(req, request.method, request.body);
    QEventLoop loop;
    QTimer connectTimer, readTimer;
    connectTimer.setSingleShot(true);
    readTimer.setSingleShot(true);
    QString timeoutText;
    QStringList tlsErrors;
    const QString where = request.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);

    QObject::connect(&connectTimer, &QTimer::timeout, reply, [&] {
        timeoutText = QStringLiteral("Tempo esgotado ao conectar com %1 (%2 s)")
                          .arg(where)
                          .arg(settings.connectTimeoutMs / 1000.0);
        reply->abort();
    });
    QObject::connect(&readTimer, &QTimer::timeout, reply, [&] {
        timeoutText = QStringLiteral("Tempo esgotado aguardando a resposta de %1 (%2 s)")
                          .arg(where)
                          .arg(settings.readTimeoutMs / 1000.0);
        reply->abort();
    });
    // Connected once the request went out; from then on only the read time-out runs,
    // restarted whenever data moves.
    const auto reading = [&] {
        connectTimer.stop();
        readTimer.start(settings.readTimeoutMs);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, reading);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [&](qint64 sent, qint64) {
        if (sent > 0)
            reading();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, reading);
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            tlsErrors << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(settings.connectTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    connectTimer.stop();
    readTimer.stop();

    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        answer.body = reply->readAll();
    const QNetworkReply::NetworkError err = reply->error();
    // Errors below 200 are the connection's (refused, closed, timed out, TLS, proxy);
    // the others are HTTP statuses, whose answers the callers read.
    if (err != QNetworkReply::NoError && (answer.status == 0 || int(err) < 200)) {
        answer.transportFailure = true;
        answer.connectionRefused = err == QNetworkReply::ConnectionRefusedError;
        if (!timeoutText.isEmpty())
            answer.errorText = timeoutText;
        else if (answer.connectionRefused)
            answer.errorText =
                QStringLiteral("Conexão recusada por %1: o servidor não está aceitando conexões")
                    .arg(request.url.host() + u':' +
                         QString::number(
                             request.url.port(request.url.scheme() == QLatin1String("https") ? 443 : 80)));
        else if (!tlsErrors.isEmpty())
            answer.errorText = QStringLiteral("Certificado de %1 recusado: %2")
                                   .arg(where, tlsErrors.join(QStringLiteral("; ")));
        else
            answer.errorText =
                QStringLiteral("Falha na comunicação com %1: %2").arg(where, reply->errorString());
    }
    delete reply;
    return answer;
}

} // namespace tulka
