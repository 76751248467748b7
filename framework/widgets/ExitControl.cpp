#include "ExitControl.h"

#include "FocoControle.h"
#include "Guarded.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tulka {

namespace {

// The control that refused its exit and is getting the focus back. The control that
// held the focus meanwhile neither enters nor exits: for the user it never had it.
QPointer<QWidget>& returningTo()
{
    static QPointer<QWidget> control;
    return control;
}

bool windowOnlyChange(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

ExitControl* ExitControl::of(QWidget* widget)
{
    return dynamic_cast<ExitControl*>(widget);
}

void ExitControl::focusEntered(QFocusEvent* event)
{
    if (windowOnlyChange(event->reason()))
        return;
    QPointer<QWidget>& back = returningTo();
    if (back) {
        if (back == m_self)
            back = nullptr;
        return;
    }
    if (OnEnter)
        guarded(m_self, [&] { OnEnter(m_self); });
}

void ExitControl::focusLeft(QFocusEvent* event)
{
    if (windowOnlyChange(event->reason()) || returningTo())
        return;
    if (m_suspended > 0) {
        guarded(m_self, [&] { commitPending(); });
        return;
    }
    QPointer<QWidget> destino = QApplication::focusWidget();
    const bool destinoEditavel = destino && !passaPorCima(destino);
    const bool left = guarded(m_self, [&] {
        commitPending();
        checkLeave();
        if (OnExit)
            OnExit(m_self);
    });
    if (left) {
        // The exit made the box the user is moving to read-only (a name that now follows its
        // code): Tab and Enter go on past it, so that what is typed next is not lost there.
        const Qt::FocusReason reason = event->reason();
        QWidget* now = QApplication::focusWidget();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && now && now == destino &&
            destinoEditavel && now != m_self && now->window() == m_self->window() && passaPorCima(now)) {
            const bool back = reason == Qt::BacktabFocusReason;
            QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                          back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(now, &tab);
        }
        return;
    }
    returningTo() = m_self;
    QPointer<QWidget> self = m_self;
    QTimer::singleShot(0, m_self, [self] {
        if (!self)
            return;
        if (self->isVisible() && self->isEnabled())
            self->setFocus(Qt::OtherFocusReason);
        if (returningTo() == self)
            returningTo() = nullptr;
    });
}

} // namespace tulka
