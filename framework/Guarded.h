#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace tulka {

// Exceptions must not unwind through Qt's event loop. Every handler of a window
// runs through guarded(): a refused action (tulka::Abort) has already shown its
// message and ends quietly; anything else goes to the application's exception
// handler, which the error dialog installs.
using ExceptionHandler = std::function<void(QObject* sender, std::exception_ptr error)>;

void setApplicationExceptionHandler(ExceptionHandler handler);
bool hasApplicationExceptionHandler();
void handleException(QObject* sender, std::exception_ptr error);

// The text of an exception as the user should first see it (the server's full text for database errors).
QString exceptionMessage(std::exception_ptr error);

// What the user reads of an exception when the server cannot word it: the module's own
// refusals without their code, anything else as exceptionMessage.
QString userMessage(std::exception_ptr error);

// Runs f; returns false when it raised.
bool guarded(QObject* sender, const std::function<void()>& f);

// connect() whose slot runs guarded.
template <typename Sender, typename Signal, typename Functor>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Functor f)
{
    return QObject::connect(sender, signal, context, [sender, f](auto&&... args) {
        guarded(sender, [&] { f(std::forward<decltype(args)>(args)...); });
    });
}

} // namespace tulka
