/*
 * Message calls go to a replaceable service held in a plain pointer; while that is null, they
 * reach a static one that prints to standard error.
 */
#include "Messages.h"

#include <cstdio>

namespace tulka {

namespace {
class StderrMessages : public MessageService
{
public:
    MessageAnswer show(MessageKind, const QString& text, const QString& title, MessageButtons buttons) override
    {
        std::fprintf(stderr, "%s%s%s\n", qPrintable(title), title.isEmpty() ? "" : ": ", qPrintable(text));
        // Answers without waiting for anyone: Ok where the buttons offer it, Yes for YesNo and
        // YesNoCancel.
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                                     : MessageAnswer::Yes;
    }
};

StderrMessages fallback;
MessageService* current = nullptr;
} // namespace

MessageService& MessageService::instance()
{
    return current ? *current : fallback;
}

bool MessageService::isInstalled()
{
    return current != nullptr;
}

void MessageService::setInstance(MessageService* service)
{
    current = service;
}

} // namespace tulka
