#include "HttpClient.h"

#include "ServerWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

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
    const auto number = [&](const char* key, double fallback) {
        bool ok = false;
        const double v = ini.value(QLatin1String(key)).toDouble(&ok);
        return ok && v > 0 ? v : fallback;
    };
    s.connectTimeoutMs = int(number("connect_timeout", s.connectTimeoutMs / 1000.0) * 1000);
    s.readTimeoutMs = int(number("read_timeout", s.readTimeoutMs / 1000.0) * 1000);
    s.maxAnswerBytes = qint64(number("max_answer_kb", s.maxAnswerBytes / 1024.0) * 1024);
    s.caFile = ini.value(QStringLiteral("ca_file")).toString().trimmed();
    const QString proxy = ini.value(QStringLiteral("proxy")).toString().trimmed();
    if (!proxy.isEmpty())
        s.proxy = QUrl::fromUserInput(proxy);
    // QSettings splits a value with commas into a list itself.
    for (const QString& host : ini.value(QStringLiteral("no_proxy")).toStringList())
        for (const QString& part : host.split(u',', Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                s.noProxy << part.trimmed().toLower();
    return s;
}

QString HttpAnswer::statusText() const
{
    QString text = QStringLiteral("HTTP %1").arg(status);
    if (!reason.isEmpty())
        text += u' ' + QString::fromLatin1(reason);
    if (!location.isEmpty())
        text += u' ' + QCoreApplication::translate("tulka::HttpClient", "(redireciona para %1; redirecionamentos não são seguidos: confira o endereço cadastrado)")
                    .arg(QString::fromUtf8(location));
    return text;
}

QString textoCortado(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit) + u'\n' +
           QCoreApplication::translate("tulka::HttpClient", "[... cortado: %1 caracteres ao todo]")
               .arg(QLocale().toString(text.size()));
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

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Only the proxy the settings name, never one the environment suggests: the requests carry
// the service's credentials. Loopback and the listed hosts go direct.
class ProxyBySettings : public QNetworkProxyFactory
{
public:
    HttpSettings settings;

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName().toLower();
        if (settings.proxy.isEmpty() || isLoopback(host) || listed(host))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, settings.proxy.host(), quint16(settings.proxy.port(8080)))};
    }

private:
    bool listed(const QString& host) const
    {
        for (const QString& entry : settings.noProxy) {
            if (entry == QLatin1String("*") || host == entry)
                return true;
            const QString ending = entry.startsWith(u'.') ? entry : u'.' + entry;
            if (host.endsWith(ending))
                return true;
        }
        return false;
    }
};

QString sizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

HttpAnswer sendHttp(QNetworkAccessManager& network, const HttpRequest& request, const HttpSettings& settings)
{
    HttpAnswer answer;
    auto* proxies = dynamic_cast<ProxyBySettings*>(network.proxyFactory());
    if (!proxies) {
        proxies = new ProxyBySettings; // owned by the manager from here on
        network.setProxyFactory(proxies);
    }
    proxies->settings = settings;

    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    if (!request.user.isEmpty() || !request.password.isEmpty())
        req.setRawHeader("Authorization",
                         "Basic " + (request.user + u':' + request.password).toUtf8().toBase64());
    const bool https = request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (https) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!settings.caFile.isEmpty()) {
            const QList<QSslCertificate> cas = trustedWith(settings.caFile);
            if (cas.isEmpty()) {
                answer.transportFailure = true;
                answer.errorText =
                    QCoreApplication::translate("tulka::HttpClient", "Arquivo de certificados (ca_file) ilegível ou vazio: %1").arg(settings.caFile);
                return answer;
            }
            tls.setCaCertificates(cas);
        }
        req.setSslConfiguration(tls);
        // A kept-alive connection keeps the authorities it was opened with: new ones take new connections.
        const QString trust = settings.caFile + u'@' + QFileInfo(settings.caFile).lastModified().toString(Qt::ISODateWithMs);
        if (network.property("tulkaTrust").toString() != trust) {
            network.clearConnectionCache();
            network.setProperty("tulkaTrust", trust);
        }
    }

    const QString where = request.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(req, request.method, request.body));
    // What arrives is read as it comes, so that an endless answer never piles up unread.
    reply->setReadBufferSize(64 * 1024);

    QString timeoutText;
    QStringList tlsErrors;
    QTimer deadline;
    deadline.setSingleShot(true);
    const auto sent = [&] {
        if (answer.requestSent)
            return;
        answer.requestSent = true;
        deadline.start(settings.readTimeoutMs); // the whole answer, however slowly it comes
    };
    const auto refuseSize = [&](qint64 size) {
        answer.tooLarge = true;
        answer.fullSize = size;
        reply->abort();
    };
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
        timeoutText = answer.requestSent ? QCoreApplication::translate("tulka::HttpClient", "Tempo esgotado aguardando a resposta de %1 (%2 s)")
                                               .arg(where)
                                               .arg(settings.readTimeoutMs / 1000.0)
                                         : QCoreApplication::translate("tulka::HttpClient", "Tempo esgotado ao conectar com %1 (%2 s)")
                                               .arg(where)
                                               .arg(settings.connectTimeoutMs / 1000.0);
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::requestSent, reply.get(), sent);
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, reply.get(), [&](qint64 done, qint64 total) {
        if (done > 0 && done == total)
            sent();
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        sent(); // an answer began: the request was whole
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > settings.maxAnswerBytes)
            refuseSize(length.toLongLong());
    });
    const auto readSome = [&] {
        if (answer.tooLarge || !reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        if (answer.body.size() + chunk.size() > settings.maxAnswerBytes) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            refuseSize(std::max<qint64>(length.isValid() ? length.toLongLong() : 0,
                                        qint64(answer.body.size()) + chunk.size()));
            return;
        }
        answer.body += chunk;
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), readSome);
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(), [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            tlsErrors << e.errorString();
    });

    std::unique_ptr<WaitIndicator> indicator;
    QTimer showIndicator;
    showIndicator.setSingleShot(true);
    QObject::connect(&showIndicator, &QTimer::timeout, reply.get(), [&] {
        indicator = makeWaitIndicator();
        if (!indicator)
            return;
        indicator->setMessage(QCoreApplication::translate("tulka::HttpClient", "Aguardando a resposta de %1...").arg(request.url.host()));
        indicator->start([&] {
            answer.cancelled = true;
            reply->abort();
        });
    });

    deadline.start(settings.connectTimeoutMs);
    if (settings.indicatorDelayMs >= 0)
        showIndicator.start(settings.indicatorDelayMs);
    // Until the notice is up, input waits in the queue; once it is, it is modal and only its
    // "Cancelar" takes input.
    while (!reply->isFinished())
        QCoreApplication::processEvents(
            (indicator ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) | QEventLoop::WaitForMoreEvents);
    deadline.stop();
    showIndicator.stop();
    indicator.reset();
    readSome();

    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    if (answer.status >= 300 && answer.status < 400)
        answer.location = reply->rawHeader("Location");
    if (answer.status > 0)
        answer.requestSent = true;
    const QNetworkReply::NetworkError err = reply->error();
    if (answer.tooLarge) {
        answer.transportFailure = true;
        answer.requestSent = true;
        answer.body.clear();
        answer.errorText = QCoreApplication::translate("tulka::HttpClient", "A resposta de %1 tem %2 e passa do limite de %3 (max_answer_kb): não foi lida.")
                               .arg(where, sizeText(answer.fullSize), sizeText(settings.maxAnswerBytes));
    } else if (err != QNetworkReply::NoError && (answer.status == 0 || int(err) < 200)) {
        // Errors below 200 are the connection's (refused, closed, timed out, TLS, proxy);
        // the others are HTTP statuses, whose answers the callers read.
        answer.transportFailure = true;
        answer.connectionRefused = err == QNetworkReply::ConnectionRefusedError;
        if (answer.connectionRefused)
            answer.requestSent = false;
        if (answer.cancelled)
            answer.errorText = QCoreApplication::translate("tulka::HttpClient", "Chamada a %1 cancelada pelo usuário.").arg(where);
        else if (!timeoutText.isEmpty())
            answer.errorText = timeoutText;
        else if (answer.connectionRefused)
            answer.errorText = QCoreApplication::translate("tulka::HttpClient", "Conexão recusada por %1: o servidor não está aceitando conexões")
                                   .arg(request.url.host() + u':' +
                                        QString::number(request.url.port(https ? 443 : 80)));
        else if (!tlsErrors.isEmpty())
            answer.errorText = QCoreApplication::translate("tulka::HttpClient", "Certificado de %1 recusado: %2").arg(where, tlsErrors.join(QStringLiteral("; ")));
        else
            answer.errorText = QCoreApplication::translate("tulka::HttpClient", "Falha na comunicação com %1: %2").arg(where, reply->errorString());
    }
    reply->disconnect();
    return answer;
}

} // namespace tulka
