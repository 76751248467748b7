/*
 * Runs project scripts and waits on conditions for tests, turning failures and timeouts into
 * exceptions.
 */
#include "ProjectScripts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <stdexcept>

namespace tulka::test {

QString runProjectScript(const QString& script, const QStringList& arguments, const QStringList& environment)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Splits at the first equals sign only: "A=b=c" sets A to "b=c".
    for (const QString& line : environment)
        env.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.start(QDir(QStringLiteral(TULKA_SOURCE_DIR)).filePath(script), arguments);
    const bool finished = p.waitForFinished(120000);
    // A timeout, a crash and a non-zero exit code all end in the exception, which carries the
    // script's error output.
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (!finished)
            p.kill();
        throw std::runtime_error(
            QStringLiteral("%1 %2 failed: %3")
                .arg(script, arguments.join(u' '), QString::fromUtf8(p.readAllStandardError()).trimmed())
                .toStdString());
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void waitUntil(const std::function<bool()>& done, int deadlineMs, const char* what)
{
    QDeadlineTimer deadline(deadlineMs);
    // The condition is tested before the deadline, so it gets one try even with a deadline of 0.
    while (!done()) {
        if (deadline.hasExpired())
            throw std::runtime_error(std::string("gave up waiting: ") + what);
        // Keeps Qt events running between tries, so the condition may depend on them.
        QTest::qWait(50);
    }
}

} // namespace tulka::test
