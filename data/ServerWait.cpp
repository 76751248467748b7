#include "ServerWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <poll.h>

namespace tulka {

namespace {
WaitIndicatorFactory& factorySlot()
{
    static WaitIndicatorFactory factory;
    return factory;
}

// Painting is kept alive only on the thread that owns the windows.
bool canProcessEvents()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

constexpr int sliceMs = 20;
} // namespace

void setWaitIndicatorFactory(WaitIndicatorFactory factory)
{
    factorySlot() = std::move(factory);
}

std::unique_ptr<WaitIndicator> makeWaitIndicator()
{
    return factorySlot() ? factorySlot()() : nullptr;
}

ServerWait::End ServerWait::run(const std::function<int()>& socket, const std::function<SocketWait()>& step,
                                const Options& options)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const bool events = canProcessEvents();
    std::unique_ptr<WaitIndicator> indicator;
    bool cancelled = false;
    qint64 lastEvents = 0;
    for (SocketWait want = step(); want != SocketWait::Done;) {
        if (cancelled)
            return End::Cancelled;
        int slice = sliceMs;
        if (options.timeoutMs > 0) {
            const qint64 left = options.timeoutMs - elapsed.elapsed();
            if (left <= 0)
                return End::TimedOut;
            slice = int(std::min<qint64>(slice, left));
        }
        pollfd p{socket(), short(want == SocketWait::Read ? POLLIN : POLLOUT), 0};
        // libpq's connection steps must run only once the socket is ready; a closed
        // socket (-1) only sleeps the slice and lets the step find out.
        const bool ready = ::poll(&p, 1, slice) > 0 || p.fd < 0;
        if (ready)
            want = step();
        // Events are handled once a slice, not on every chunk a large result arrives in.
        if (!events || want == SocketWait::Done || elapsed.elapsed() - lastEvents < sliceMs)
            continue;
        lastEvents = elapsed.elapsed();
        if (!indicator && options.indicatorDelayMs >= 0 && elapsed.elapsed() >= options.indicatorDelayMs &&
            factorySlot()) {
            indicator = factorySlot()();
            if (indicator)
                indicator->start([&cancelled] { cancelled = true; });
        }
        QCoreApplication::processEvents(indicator ? QEventLoop::AllEvents
                                                  : QEventLoop::ExcludeUserInputEvents);
    }
    return End::Done;
}

} // namespace tulka
