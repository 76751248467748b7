#pragma once

#include <QString>

namespace tulka {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every message box of the module goes through one service. The windows install
// the one that shows real boxes; tests install one that records what was shown
// and answers from a script. Lower layers (data, scale) speak only to this.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer show(MessageKind kind, const QString& text, const QString& title,
                               MessageButtons buttons) = 0;

    static MessageService& instance();
    // Not owned; nullptr puts back the fallback, which writes to standard error and answers Ok/Yes.
    static void setInstance(MessageService* service);
    // Whether a service other than the fallback is installed.
    static bool isInstalled();
};

inline void showInformation(const QString& text, const QString& title = {})
{
    MessageService::instance().show(MessageKind::Information, text, title, MessageButtons::Ok);
}
inline void showWarning(const QString& text, const QString& title = {})
{
    MessageService::instance().show(MessageKind::Warning, text, title, MessageButtons::Ok);
}
inline void showError(const QString& text, const QString& title = {})
{
    MessageService::instance().show(MessageKind::Error, text, title, MessageButtons::Ok);
}
inline MessageAnswer askQuestion(const QString& text, MessageButtons buttons = MessageButtons::YesNo,
                                 const QString& title = {})
{
    return MessageService::instance().show(MessageKind::Confirmation, text, title, buttons);
}

} // namespace tulka
