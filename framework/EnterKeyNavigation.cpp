/*
 * Watches key presses across the whole application and acts only on a Return or Enter aimed at the
 * focus widget of one window. A grid gets its current column moved and still receives the key,
 * while another control has the Enter swallowed and a Tab sent in its place. Multi-line boxes and
 * widgets nested in a grid are passed over.
 */
#include "EnterKeyNavigation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tulka {

EnterKeyNavigation::EnterKeyNavigation(QWidget* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool EnterKeyNavigation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // An ignored key travels on to the parent widgets and passes this filter again for each, so
    // the focus test keeps one Enter from being handled twice.
    if (!widget || widget->window() != m_window || widget != QApplication::focusWidget())
        return false;
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return false;
    if (auto* grid = qobject_cast<QAbstractItemView*>(widget)) {
        const QModelIndex current = grid->currentIndex();
        if (grid->model() && current.isValid()) {
            const int columns = grid->model()->columnCount(current.parent());
            // With 3 columns, column 1 leads to 2, and column 2 leads back to 0 in the same row.
            const int next = current.column() + 1 >= columns ? 0 : current.column() + 1;
            grid->setCurrentIndex(grid->model()->index(current.row(), next, current.parent()));
        }
        return false;
    }
    for (QWidget* p = widget->parentWidget(); p && p != m_window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false; // a cell editor of a grid
    // As Tab would: the widget's own focus chain decides where to go.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent synchronously, so the event may live on the stack; it re-enters this filter and passes,
    // not being an Enter.
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace tulka
