#pragma once

#include "Messages.h"

#include <QCoreApplication>

namespace tulka {

// The message service of the windows: real modal message boxes.
class MessageBoxService : public MessageService
{
    Q_DECLARE_TR_FUNCTIONS(MessageBoxService)
public:
    MessageAnswer show(MessageKind kind, const QString& text, const QString& title, MessageButtons buttons) override;
};

} // namespace tulka
