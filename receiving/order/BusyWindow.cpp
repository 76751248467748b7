/*
 * Blocks input to one window for as long as a BusyWindow object lives. The constructor saves the
 * label's text, sets the busy cursor and installs an application-wide event filter; step() lets
 * the window repaint between stages. The destructor drains the event queue through the filter and
 * then puts cursor and label back.
 */
#include "BusyWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace tulka {

namespace {
// Types not listed, such as paint and timer events, pass the filter, which is what keeps the
// window drawing.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
} // namespace

BusyWindow::BusyWindow(QWidget* window, QLabel* stepLabel) : m_window(window), m_label(stepLabel)
{
    // Both members are QPointers: they may start null or become null if the widget dies during the
    // operation, hence the test before each use.
    if (m_label)
        m_labelBefore = m_label->text();
    if (m_window)
        m_window->setCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
}

BusyWindow::~BusyWindow()
{
    // What was clicked or typed meanwhile is dropped here, not delivered afterwards.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Must follow the draining above, which relies on the filter still being installed.
    qApp->removeEventFilter(this);
    if (m_window)
        m_window->unsetCursor();
    if (m_label)
        m_label->setText(m_labelBefore);
}

void BusyWindow::step(const QString& text)
{
    if (m_label)
        m_label->setText(text);
    // Input stays queued here instead of being handled; the destructor's processEvents later runs
    // it into the filter.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool BusyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // window() of a child widget is its top-level window, so one comparison covers everything
    // inside m_window, while a separate dialog does not match.
    if (m_window && isInput(event->type()) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == m_window || w->window() == m_window) {
            // An accepted override keeps the key from firing the window's shortcuts.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else
                event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tulka
