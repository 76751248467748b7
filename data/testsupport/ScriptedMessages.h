#pragma once

#include "Messages.h"

#include <QList>
#include <QString>
#include <functional>

namespace tulka::test {

// Records every message the module shows and answers from a queue (Ok/Yes when empty).
// Installed for as long as it lives.
class ScriptedMessages : public MessageService
{
public:
    struct Shown
    {
        MessageKind kind;
        QString text, title;
        MessageButtons buttons;
    };

    ScriptedMessages() { MessageService::setInstance(this); }
    ~ScriptedMessages() override { MessageService::setInstance(nullptr); }

    MessageAnswer show(MessageKind kind, const QString& text, const QString& title, MessageButtons buttons) override
    {
        shown.append({kind, text, title, buttons});
        if (onShow)
            onShow(shown.last());
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                                     : MessageAnswer::Yes;
    }

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const
    {
        QStringList out;
        for (const Shown& s : shown)
            out << s.text;
        return out;
    }

    QList<Shown> shown;
    QList<MessageAnswer> answers;
    // Runs as each message shows, before it is answered (what happens while the user reads it).
    std::function<void(const Shown&)> onShow;
};

} // namespace tulka::test
