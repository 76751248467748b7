#pragma once

#include <QProcess>
#include <QString>

namespace tulka::test {

// The text of a PDF as pdftotext lays it out (columns kept on their lines); empty when it fails.
inline QString pdfText(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(60000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace tulka::test
