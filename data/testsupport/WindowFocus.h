#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tulka::test {

// Puts the window in front as a window manager would (there may be none: the offscreen
// platform, a bare X server), so that keyboard focus and key presses reach it.
inline void bringToFront(QWidget* window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    if (QApplication::activeWindow() != window) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
}

// Brings a shown window to the front and waits, with a deadline that a loaded machine does not
// reach, until it is the active window.
inline bool activate(QWidget* window, int timeoutMs = 30000)
{
    if (!window || !QTest::qWaitForWindowExposed(window, timeoutMs))
        return false;
    bringToFront(window);
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, timeoutMs);
}

} // namespace tulka::test
