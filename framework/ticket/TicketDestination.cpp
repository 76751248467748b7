/*
 * Finds out where a ticket's bytes should go and delivers them. A destination is built from typed
 * text or from the settings file, and sendToPrinter then either pipes the bytes to lp or appends
 * them to a device or file. Delivery is finished or has failed when the call returns, and the
 * failures detected here are thrown as TicketPrintError with a text for the user.
 */
#include "TicketDestination.h"

#include "TicketTexts.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace tulka::ticket {

namespace {

// An environment variable that is set but empty counts as not set.
QString settingsPath()
{
    const QString path = qEnvironmentVariable("TULKA_SETTINGS");
    if (!path.isEmpty())
        return path;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tulka/recebimento.conf"));
}

// lp only spools the job; a minute covers a busy print server.
constexpr int lpTimeoutMs = 60000;

// Starts lp, feeds it the bytes and waits in a local event loop for its end; success means a
// normal exit with code 0. The name is checked before anything starts.
void sendToQueue(const QByteArray& bytes, const QString& queue, const QString& jobTitle)
{
    if (!isValidQueueName(queue))
        throw TicketPrintError(
            TicketTexts::tr("O nome da fila de impressão \"%1\" não é válido. Use apenas letras, números, "
                            "\"_\", \"-\", \".\" e \"@\".")
                .arg(queue));
    QProcess lp;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // Whichever signal comes first ends the wait. The code after the loop judges by lp's state and
    // exit code, not by which signal it was.
    QObject::connect(&lp, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&lp, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QStringList args{QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!jobTitle.isEmpty())
        args << QStringLiteral("-t") << jobTitle;
    lp.start(QStringLiteral("lp"), args);
    if (!lp.waitForStarted(10000))
        throw TicketPrintError(
            TicketTexts::tr("Não foi possível executar o programa \"lp\" para imprimir na fila \"%1\": %2")
                .arg(queue, lp.errorString()));
    lp.write(bytes);
    // End of input tells lp that the job is complete; with the channel left open it would wait for
    // more until the timeout.
    lp.closeWriteChannel();
    // The loop below is entered only while lp still runs. If lp has ended before that, its
    // finished signal has already gone by and the loop would sit out the full minute.
    timeout.start(lpTimeoutMs);
    // The window keeps painting while lp spools the job; the user's clicks wait.
    if (lp.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (lp.state() != QProcess::NotRunning) {
        lp.kill();
        // Gives the killed process up to three seconds to end before the QProcess object is
        // destroyed.
        lp.waitForFinished(3000);
        throw TicketPrintError(TicketTexts::tr("A fila de impressão \"%1\" não respondeu.").arg(queue));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        // lp's own error output tells more than Qt's text, which serves when lp wrote nothing.
        const QString detail = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        throw TicketPrintError(TicketTexts::tr("A impressão na fila \"%1\" falhou: %2")
                                   .arg(queue, detail.isEmpty() ? lp.errorString() : detail));
    }
}

// Appending keeps what a spool file already holds. A folder is tested for separately so that the
// message can say so.
void sendToDevice(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw TicketPrintError(
            TicketTexts::tr("Não foi possível abrir a impressora \"%1\": %2")
                .arg(path, QFileInfo(path).isDir() ? TicketTexts::tr("é uma pasta") : file.errorString()));
    }
    // A short write counts as a failure. The flush brings out errors of buffered data here, where
    // they can still be reported; on closing in the destructor they would be lost.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw TicketPrintError(
            TicketTexts::tr("A impressão em \"%1\" falhou: %2").arg(path, file.errorString()));
}

} // namespace

// "/dev/usb/lp0" gives a Device, "TICKET" a Queue, blank text None. A queue name is not validated
// until it is printed to.
TicketDestination TicketDestination::fromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return {t.startsWith(u'/') ? Kind::Device : Kind::Queue, t};
}

// The kind follows from the key that holds a value, and device wins when both are filled in.
TicketDestination TicketDestination::fromSettings()
{
    const QString path = settingsPath();
    if (!QFileInfo::exists(path))
        return {};
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ticket"));
    const QString device = ini.value(QStringLiteral("device")).toString().trimmed();
    if (!device.isEmpty())
        return {Kind::Device, device};
    const QString queue = ini.value(QStringLiteral("queue")).toString().trimmed();
    if (!queue.isEmpty())
        return {Kind::Queue, queue};
    return {};
}

bool isValidQueueName(const QString& name)
{
    // The first character class leaves out "-"; up to 126 more characters make the limit of 127.
    // An empty name fails, as the first character is required.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.@][A-Za-z0-9_.@-]{0,126}$"));
    return allowed.match(name).hasMatch();
}

void sendToPrinter(const QByteArray& bytes, const TicketDestination& destination, const QString& jobTitle)
{
    // A kind without a name is handled as None and ends in the same error as no choice at all.
    switch (destination.isSet() ? destination.kind : TicketDestination::Kind::None) {
    case TicketDestination::Kind::Queue:
        sendToQueue(bytes, destination.name, jobTitle);
        return;
    case TicketDestination::Kind::Device:
        sendToDevice(bytes, destination.name);
        return;
    case TicketDestination::Kind::None:
        break;
    }
    throw TicketPrintError(
        TicketTexts::tr("Nenhuma impressora de ticket escolhida. Informe a fila de impressão ou o "
                        "dispositivo da impressora de ticket."));
}

} // namespace tulka::ticket
