#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Tells the host when the board has finished its show (lines, orders and totals
// read) and the window system has then had it painted, without the host knowing the
// plug-in's classes: the board's base window announces its show with its formShown()
// signal, and the first paint after it is the one the user sees.
class BoardReady : public QObject
{
    Q_OBJECT
public:
    // `ready` runs once, with the board, right after its first paint with its orders.
    explicit BoardReady(std::function<void(QWidget*)> ready, QObject* parent = nullptr);

    // Looks for the shown board among the top-level windows and listens to it;
    // false when there is none (or it does not announce its show).
    bool watch();

    // Whether the board was painted before `ready` ran (else the window system never showed it).
    bool painted() const { return m_painted; }

    // Runs when the board's show has ended (before its first paint).
    void onShown(std::function<void()> shown) { m_onShown = std::move(shown); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void boardShown();

private:
    void report();

    std::function<void(QWidget*)> m_ready;
    QPointer<QWidget> m_board;
    std::function<void()> m_onShown;
    bool m_shown = false;
    bool m_painted = false;
};

// Milliseconds since the process was launched: from TULKA_LAUNCH_NS (the launcher's
// CLOCK_REALTIME in nanoseconds, as `date +%s%N` prints it) when set, else -1.
double millisecondsSinceLaunch();
