#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Tells the host when the board has finished its show (lines, orders and totals
// read) and has been painted, without the host knowing the plug-in's classes: the
// board's base window announces it with its formShown() signal.
class BoardReady : public QObject
{
    Q_OBJECT
public:
    // `ready` runs once, with the board, right after the board has been painted.
    explicit BoardReady(std::function<void(QWidget*)> ready, QObject* parent = nullptr);

    // Looks for the shown board among the top-level windows and listens to it;
    // false when there is none (or it does not announce its show).
    bool watch();

private Q_SLOTS:
    void boardShown();

private:
    std::function<void(QWidget*)> m_ready;
    QPointer<QWidget> m_board;
};

// Milliseconds since the process was launched: from TULKA_LAUNCH_NS (the launcher's
// CLOCK_REALTIME in nanoseconds, as `date +%s%N` prints it) when set, else -1.
double millisecondsSinceLaunch();
