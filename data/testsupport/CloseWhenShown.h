#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tulka::test {

// Acts on each modal window a test opens (exec(), or a modal notice) once it is up and its
// own loop runs, instead of after a guessed delay: it looks for the active modal window on
// every turn of the event loop. By default it closes it. Watches for as long as it lives.
class CloseWhenShown : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;
    explicit CloseWhenShown(Action action = {}) : m_action(std::move(action))
    {
        connect(&m_look, &QTimer::timeout, this, [this] { look(); });
        m_look.start(5);
    }

    int shown = 0;
    QString lastShown; // objectName of the last modal window seen

private:
    void look()
    {
        if (m_current && m_current->isVisible())
            return; // already acted on; waiting for it to go
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            m_current = nullptr;
            return;
        }
        m_current = w;
        ++shown;
        lastShown = w->objectName();
        if (m_action)
            m_action(w);
        else
            w->close();
    }

    Action m_action;
    QTimer m_look;
    QPointer<QWidget> m_current;
};

} // namespace tulka::test
