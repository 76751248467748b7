/*
 * Brings a control into view and focuses it, and tells which boxes are read-only. The first walks
 * up the parents and switches pages on the way, stopping at the window.
 */
#include "FocoControle.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace tulka {

void focaControle(QWidget* control)
{
    if (!control)
        return;
    // From the outermost page inwards, each holder shows the page the control is on.
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        // Only a direct child of a stack is a page. QTabWidget keeps its pages in an inner stack,
        // so the tab widget is one parent further up.
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            const int index = tabs->indexOf(w);
            if (index >= 0 && tabs->isTabVisible(index) && tabs->isTabEnabled(index))
                tabs->setCurrentIndex(index);
        } else {
            stack->setCurrentWidget(w);
        }
    }
    // Tested after the pages have switched, since a control on a hidden page is not visible.
    if (control->isVisible() && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

bool passaPorCima(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->isReadOnly();
    if (const auto* m = qobject_cast<const QTextEdit*>(w))
        return m->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    return false;
}

} // namespace tulka
