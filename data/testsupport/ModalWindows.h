#pragma once

#include "WindowFocus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tulka::test {

// How long a modal window a test drives may stay up before the test gives up on it. Generous:
// a loaded machine slows a step down, it does not make a window that the steps close stay open.
inline constexpr int kModalDeadlineMs = 30000;

// Closes a modal window whatever it thinks of it: close() first (its own way out), then hide(),
// which ends a dialog's exec() even when its close event refuses. Anything opened over it goes
// first, so that the modal loops unwind in order.
void forceClose(QWidget* window);

// Watches for modal windows that open on top of what was up when it was made, and hands each
// to `onShown` once, as soon as it is up and its own loop runs. Whatever happens in `onShown`
// (a failed check returns early), the window is closed afterwards unless the steps closed it;
// the test fails, naming the window and the stage, when
//  - the window is still open after the steps and the watcher was told the steps close it,
//  - the window refuses to close,
//  - the window stays open past the deadline (it is then closed, with everything over it),
//  - an expected window never opened (checked when the watcher goes).
// Windows the steps open are theirs (a wait for the scale, a question they answer), unless the
// watcher is told to take those as well; a newer watcher (made inside the steps) takes them then.
class ModalWatcher : public QObject
{
public:
    struct Options
    {
        QString what = QStringLiteral("the window");
        int deadlineMs = kModalDeadlineMs;
        bool stepsClose = false;           // a window the steps leave open is a failure
        int expected = 0;                  // windows that must open before the watcher goes
        bool once = false;                 // only the first window; later ones are left alone
        const QMetaObject* kind = nullptr; // only windows of this class (and its subclasses)
        bool deleteWhenDone = false;       // a once-watcher made on the heap goes after its window
        bool closeAfter = true;            // close what the steps leave open (a wait notice goes by itself)
        bool nested = false;               // also take windows the steps open (the steps answer those
                                           // themselves otherwise, or a newer watcher does)
    };
    using Action = std::function<void(QWidget*)>;

    explicit ModalWatcher(Action onShown, Options options);
    explicit ModalWatcher(Action onShown = {}) : ModalWatcher(std::move(onShown), Options{}) {}
    ~ModalWatcher() override;
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    int shown = 0;
    QString lastShown; // objectName of the last window handled

private:
    void arm();
    void look();
    void handle(QWidget* w);
    void checkDeadlines();
    bool accepts(const QWidget* w) const;
    static ModalWatcher* ownerFor(const QWidget* w);

    Action m_action;
    Options m_options;
    QPointer<QWidget> m_under; // the modal window that was up when the watcher was made
    struct Handled
    {
        QPointer<QWidget> window;
        QElapsedTimer since;
        bool overdue = false;
    };
    QList<Handled> m_handled; // windows handed over and still up
    int m_acting = 0;         // steps running
};

// The next modal window to open (keep the result alive until it has gone), driven by `steps`,
// which are expected to close it: a window they leave open fails the test and is closed, and
// so is one that never opened before the result goes.
std::unique_ptr<ModalWatcher> driveModal(const QString& what, ModalWatcher::Action steps,
                                         int deadlineMs = kModalDeadlineMs);

// The next modal window of class W to open, driven by `steps` (which are expected to close it),
// whenever it opens: for steps armed inside other steps, with no scope to hold a watcher. A window
// they leave open fails the test and is closed.
template <typename W> void whenShown(std::function<void(W*)> steps, int deadlineMs = kModalDeadlineMs)
{
    ModalWatcher::Options options;
    options.what = QString::fromLatin1(W::staticMetaObject.className());
    options.deadlineMs = deadlineMs;
    options.stepsClose = true;
    options.once = true;
    options.kind = &W::staticMetaObject;
    options.deleteWhenDone = true;
    auto* watcher = new ModalWatcher([steps](QWidget* w) { steps(static_cast<W*>(w)); }, options);
    watcher->setParent(QCoreApplication::instance());
}

// Runs `action` (something that opens modal windows and returns when they are gone); every
// modal window that opens meanwhile goes to `onShown`, then is closed if still open. Returns how
// many opened. Never hangs: see ModalWatcher.
int withModals(const std::function<void()>& action, const std::function<void(QWidget*)>& onShown,
               int deadlineMs = kModalDeadlineMs);

} // namespace tulka::test
