#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tulka::test {

// Acts on the modal windows a test opens with exec(), at the moment each is shown (not
// after a guessed delay): by default it closes them. The action is queued, so it runs
// inside the window's own event loop; closing during the show would leave exec() waiting.
// Watches for as long as it lives.
class CloseWhenShown : public QObject
{
public:
    using Action = std::function<void(QWidget*)>;
    explicit CloseWhenShown(Action action = {}) : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~CloseWhenShown() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QString lastShown; // objectName of the last modal window seen

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !w->isModal())
            return false;
        ++shown;
        lastShown = w->objectName();
        QPointer<QWidget> target = w;
        QMetaObject::invokeMethod(
            this,
            [this, target] {
                if (!target)
                    return;
                if (m_action)
                    m_action(target);
                else
                    target->close();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    Action m_action;
};

} // namespace tulka::test
