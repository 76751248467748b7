#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tulka::test {

// Runs `action`; every modal window that opens meanwhile is handed to `onShown` as soon as it
// shows, then closed if it is still open. Returns how many opened.
inline int withModals(const std::function<void()>& action, const std::function<void(QWidget*)>& onShown)
{
    int shown = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        ++shown;
        onShown(w);
        if (w->isVisible())
            w->close();
    });
    timer.start();
    action();
    return shown;
}

} // namespace tulka::test
