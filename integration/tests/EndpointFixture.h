/*
 * Runs the openssl command line to write a throwaway certificate and private key into a caller's
 * temporary directory, so that a test endpoint can speak TLS.
 */
#pragma once

#include "IntegrationEndpoint.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace tulka::test {

// A certificate signed by itself, made now with openssl, for the names in `altNames`
// ("IP:127.0.0.1", "DNS:outro.invalid"). Empty strings when openssl is not there.
struct TestCertificate
{
    QString cert, key;

    static TestCertificate make(const QTemporaryDir& dir, const QString& stem, const QString& altNames)
    {
        // The files live inside `dir`, so the caller must keep that directory alive while the
        // certificate is in use.
        TestCertificate c{dir.filePath(stem + QStringLiteral("-cert.pem")),
                          dir.filePath(stem + QStringLiteral("-key.pem"))};
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            return {};
        QProcess p;
        // -nodes leaves the key without a passphrase, so a server can load it unattended.
        p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                          QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                          c.key, QStringLiteral("-out"), c.cert, QStringLiteral("-days"), QStringLiteral("1"),
                          QStringLiteral("-subj"), QStringLiteral("/CN=") + stem, QStringLiteral("-addext"),
                          QStringLiteral("subjectAltName=") + altNames});
        // waitForFinished is also false when the process could not start.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return {};
        return c;
    }
};

} // namespace tulka::test
