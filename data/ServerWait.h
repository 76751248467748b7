#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace tulka {

// What a window shows while the server takes longer than a moment: a modal notice with
// "Cancelar". The data layer has no widgets: the windows install the factory.
class WaitIndicator
{
public:
    virtual ~WaitIndicator() = default;
    // Shows the notice; `cancel` runs when the user asks to stop. Hidden when destroyed.
    virtual void start(std::function<void()> cancel) = 0;
    // What is being waited for, when it is not the database (an outside service).
    virtual void setMessage(const QString& text) { (void)text; }
};
using WaitIndicatorFactory = std::function<std::unique_ptr<WaitIndicator>()>;
void setWaitIndicatorFactory(WaitIndicatorFactory factory);
// The notice the windows installed, for waits that are not a statement's; null when none.
std::unique_ptr<WaitIndicator> makeWaitIndicator();

enum class SocketWait
{
    Read,
    Write,
    Done
};

// Waits on a connection's socket while the windows keep painting. Until the indicator is
// up, the user's input waits in the queue (nothing can start a second statement); once it
// is up, it is modal, so only "Cancelar" takes input.
class ServerWait
{
public:
    enum class End
    {
        Done,
        TimedOut,
        Cancelled
    };
    struct Options
    {
        int timeoutMs = 0;         // 0: no limit
        int indicatorDelayMs = -1; // -1: never show the indicator
    };

    // `socket` gives the descriptor to watch (it may change while connecting); `step` is run
    // whenever it is ready or a short slice passed, and says what to wait for next.
    static End run(const std::function<int()>& socket, const std::function<SocketWait()>& step,
                   const Options& options);
};

} // namespace tulka
