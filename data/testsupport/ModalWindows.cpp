#include "ModalWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

namespace tulka::test {

namespace {

// Watchers alive, oldest first: the newest answers the windows that open while it lives.
QList<ModalWatcher*>& watchers()
{
    static QList<ModalWatcher*> list;
    return list;
}

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("<gone>");
    const QString name = w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName();
    return QStringLiteral("%1 (%2 \"%3\")")
        .arg(name, QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

void fail(const QString& text)
{
    QTest::qFail(qPrintable(text), __FILE__, __LINE__);
}

} // namespace

void forceClose(QWidget* window)
{
    QPointer<QWidget> w = window;
    // What opened over it goes first; its loop runs inside this window's.
    for (int guard = 0; guard < 16 && w && w->isVisible(); ++guard) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == w || !top->isVisible())
            break;
        forceClose(top);
    }
    if (!w || !w->isVisible())
        return;
    w->close();
    if (w && w->isVisible())
        w->hide();
}

ModalWatcher::ModalWatcher(Action onShown, Options options)
    : m_action(std::move(onShown)), m_options(std::move(options)), m_under(QApplication::activeModalWidget())
{
    watchers().append(this);
    arm();
}

void ModalWatcher::arm()
{
    // A fresh timer on every turn: a timer does not fire again while its own slot runs, and a
    // window opened by the steps is to be seen from inside the steps' own modal loop.
    QTimer::singleShot(5, this, [this] { look(); });
}

ModalWatcher::~ModalWatcher()
{
    watchers().removeAll(this);
    if (shown < m_options.expected && !QTest::currentTestFailed())
        fail(QStringLiteral("%1 did not open (%2 of %3 windows seen)")
                 .arg(m_options.what)
                 .arg(shown)
                 .arg(m_options.expected));
}

bool ModalWatcher::accepts(const QWidget* w) const
{
    if ((m_options.once && shown > 0) || (m_acting > 0 && !m_options.nested))
        return false;
    return w != m_under && (!m_options.kind || m_options.kind->cast(w));
}

ModalWatcher* ModalWatcher::ownerFor(const QWidget* w)
{
    // The newest watcher that takes such a window answers it; one done with its single window, or
    // busy in its steps, steps aside for the older ones.
    for (auto it = watchers().crbegin(); it != watchers().crend(); ++it)
        if ((*it)->accepts(w))
            return *it;
    return nullptr;
}

void ModalWatcher::checkDeadlines()
{
    QList<QPointer<QWidget>> overdue;
    for (Handled& h : m_handled) {
        if (h.overdue || !h.window || !h.window->isVisible() || h.since.elapsed() < m_options.deadlineMs)
            continue;
        h.overdue = true;
        overdue << h.window;
    }
    // Closing may run the window's own handlers, and with them this watcher again.
    for (const QPointer<QWidget>& w : overdue) {
        if (!w || !w->isVisible())
            continue;
        fail(QStringLiteral("%1 %2 was still open after %3 s; closed by the test")
                 .arg(m_options.what, describe(w))
                 .arg(m_options.deadlineMs / 1000));
        forceClose(w);
    }
}

void ModalWatcher::look()
{
    arm();
    checkDeadlines();
    m_handled.removeIf([](const Handled& h) { return !h.window || !h.window->isVisible(); });
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible())
        return;
    for (const ModalWatcher* watcher : watchers())
        for (const Handled& h : watcher->m_handled)
            if (h.window == w)
                return; // handed over already; waiting for it to go
    if (ownerFor(w) == this)
        handle(w);
}

void ModalWatcher::handle(QWidget* window)
{
    QPointer<QWidget> w = window;
    ++shown;
    lastShown = w->objectName();
    Handled h{w, {}, false};
    h.since.start();
    m_handled.append(h);
    bringToFront(w);
    // A heap watcher goes once its window has been dealt with, and not before: the steps may
    // wait in QTest::qWait, which deletes what is due for deletion.
    auto goWhenDone = qScopeGuard([this] {
        if (m_options.deleteWhenDone)
            deleteLater();
    });
    if (m_action) {
        ++m_acting;
        auto done = qScopeGuard([this] { --m_acting; });
        m_action(w);
    }
    if (!w || !w->isVisible() || !m_options.closeAfter)
        return;
    const bool failed = QTest::currentTestFailed();
    if (m_options.stepsClose && !failed)
        fail(QStringLiteral("%1 %2 was still open after the steps").arg(m_options.what, describe(w)));
    w->close();
    if (w && w->isVisible()) {
        if (!failed && !m_options.stepsClose)
            fail(QStringLiteral("%1 %2 refused to close").arg(m_options.what, describe(w)));
        forceClose(w);
    }
}

std::unique_ptr<ModalWatcher> driveModal(const QString& what, ModalWatcher::Action steps, int deadlineMs)
{
    ModalWatcher::Options options;
    options.what = what;
    options.deadlineMs = deadlineMs;
    options.stepsClose = true;
    options.expected = 1;
    options.once = true;
    return std::make_unique<ModalWatcher>(std::move(steps), options);
}

int withModals(const std::function<void()>& action, const std::function<void(QWidget*)>& onShown,
               int deadlineMs)
{
    ModalWatcher::Options options;
    options.deadlineMs = deadlineMs;
    ModalWatcher watcher(onShown, options);
    action();
    return watcher.shown;
}

} // namespace tulka::test
