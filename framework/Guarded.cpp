/*
 * Catches what a window's action throws and routes it to one replaceable handler, or to a plain
 * error message when there is none or it fails. The exception travels as an exception_ptr, and
 * each function rethrows it locally to sort it by type.
 */
#include "Guarded.h"

#include "DbError.h"
#include "Messages.h"

namespace tulka {

namespace {
ExceptionHandler& handlerSlot()
{
    // Built on first use, so a handler can be registered even during static initialisation.
    static ExceptionHandler handler;
    return handler;
}
} // namespace

void setApplicationExceptionHandler(ExceptionHandler handler)
{
    handlerSlot() = std::move(handler);
}

bool hasApplicationExceptionHandler()
{
    return bool(handlerSlot());
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return e.fullText();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

QString userMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Refusal& e) {
        return e.message();
    } catch (...) {
        return exceptionMessage(error);
    }
}

void handleException(QObject* sender, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
        // Abort ends here; the empty catch below lets every other exception continue to the
        // handler.
        return;
    } catch (...) {
    }
    if (auto& h = handlerSlot()) {
        try {
            h(sender, error);
            return;
        } catch (...) {
            // The handler itself failed (a lost connection while translating): fall through to the raw text.
        }
    }
    showError(userMessage(error));
}

bool guarded(QObject* sender, const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (...) {
        // current_exception() has to be taken inside the catch block, where the exception is still
        // being handled.
        handleException(sender, std::current_exception());
        return false;
    }
}

} // namespace tulka
