#include "BoardReady.h"

#include <QApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QTimer>
#include <QWidget>
#include <chrono>

BoardReady::BoardReady(std::function<void(QWidget*)> ready, QObject* parent)
    : QObject(parent), m_ready(std::move(ready))
{
}

bool BoardReady::watch()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("F_RecebimentoGado"))
            continue;
        const int signal = w->metaObject()->indexOfSignal("formShown()");
        const int slot = metaObject()->indexOfSlot("boardShown()");
        if (signal < 0 || slot < 0)
            return false;
        m_board = w;
        connect(w, w->metaObject()->method(signal), this, metaObject()->method(slot), Qt::UniqueConnection);
        return true;
    }
    return false;
}

void BoardReady::boardShown()
{
    if (!m_board || !m_ready || m_shown)
        return;
    // The show ends before the window system has the window: what the user sees is the paint
    // that follows. A platform that never exposes the window still gets its answer.
    m_shown = true;
    if (m_onShown)
        m_onShown();
    m_board->installEventFilter(this);
    QTimer::singleShot(5000, this, [this] { report(); });
}

bool BoardReady::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_board && event->type() == QEvent::Paint) {
        m_board->removeEventFilter(this);
        m_painted = true;
        // Reported once this paint (and its children's, flushed with it) is over.
        QTimer::singleShot(0, this, [this] { report(); });
    }
    return QObject::eventFilter(watched, event);
}

void BoardReady::report()
{
    if (!m_board || !m_ready)
        return;
    auto ready = std::move(m_ready);
    m_ready = nullptr;
    ready(m_board);
}

double millisecondsSinceLaunch()
{
    bool ok = false;
    const qint64 launched = qEnvironmentVariable("TULKA_LAUNCH_NS").toLongLong(&ok);
    if (!ok || launched <= 0)
        return -1;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return double(now - launched) / 1e6;
}
