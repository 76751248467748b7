#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace tulka::ticket {

// Where the raw bytes of a ticket go: a CUPS queue set up as raw (printed with
// "lp -d QUEUE -o raw"), or a device or file the bytes are appended to
// ("/dev/usb/lp0", a spool file).
struct TicketDestination
{
    enum class Kind
    {
        None,
        Queue,
        Device,
    };
    Kind kind = Kind::None;
    QString name;

    bool isSet() const { return kind != Kind::None && !name.isEmpty(); }
    // The text the set-up dialog shows and takes back: a queue's name, or a path
    // (anything that starts with "/").
    QString text() const { return name; }
    static TicketDestination fromText(const QString& text);

    // The workstation's ticket printer from the installation settings file
    // ($TULKA_SETTINGS, else ~/.config/tulka/recebimento.conf), group [ticket]:
    // device=/dev/usb/lp0 (or a file), else queue=NAME. None when neither is set.
    static TicketDestination fromSettings();
};

// Whether a CUPS queue name is safe to hand to lp: letters, digits, "_", "-", "." and "@",
// not starting with "-" (lp would read it as an option), at most 127 characters.
bool isValidQueueName(const QString& name);

class TicketPrintError : public std::runtime_error
{
public:
    explicit TicketPrintError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Sends the bytes. A queue runs lp with an argument list (never a shell) and the bytes on its
// standard input; a device or file is opened for appending. Throws TicketPrintError with a
// message for the user when the destination is missing or refused, or the printing fails.
void sendToPrinter(const QByteArray& bytes, const TicketDestination& destination, const QString& jobTitle);

} // namespace tulka::ticket
