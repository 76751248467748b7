/*
 * Sends each beep to one hook shared by the whole process, or to QApplication while none is set.
 */
#include "Beep.h"

#include <QApplication>

namespace tulka {

namespace {
std::function<void()>& hookSlot()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void beep()
{
    if (auto& hook = hookSlot())
        hook();
    else
        QApplication::beep();
}

void setBeepHook(std::function<void()> hook)
{
    hookSlot() = std::move(hook);
}

} // namespace tulka
