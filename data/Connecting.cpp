#include "Connecting.h"

#include "ServerWait.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tulka {

namespace {

struct ConninfoFree
{
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

// What a blocking libpq call and the window waiting for it share. The worker keeps its own
// reference: a wait the user cancels leaves the call to end on its thread.
struct Handover
{
    int ends[2] = {-1, -1};
    std::mutex lock;
    bool done = false;
    bool abandoned = false;

    ~Handover()
    {
        for (const int fd : ends)
            if (fd >= 0)
                ::close(fd);
    }
};

// Runs a blocking libpq call on a thread of its own and waits for it without freezing the
// windows. Nothing else touches the connection meanwhile: the caller holds it. With an
// indicator delay, the wait notice shows after it with "Cancelar"; a cancelled call goes on
// to its end on its thread, where `abandon` then disposes of what it made. Returns false when
// cancelled.
bool runWhilePainting(std::function<void()> work, int indicatorDelayMs = -1,
                      std::function<void()> abandon = {})
{
    auto shared = std::make_shared<Handover>();
    if (::pipe2(shared->ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        work(); // no pipe to wait on: the connection is still made, the window only waits
        return true;
    }
    std::thread worker([shared, work = std::move(work), abandon = std::move(abandon)] {
        work();
        {
            const std::lock_guard<std::mutex> hold(shared->lock);
            shared->done = true;
            if (shared->abandoned && abandon)
                abandon();
        }
        const char finished = 1;
        [[maybe_unused]] const auto written = ::write(shared->ends[1], &finished, 1);
    });
    const auto finished = [&] {
        const std::lock_guard<std::mutex> hold(shared->lock);
        return shared->done;
    };
    const auto end = ServerWait::run([&] { return shared->ends[0]; },
                                     [&] { return finished() ? SocketWait::Done : SocketWait::Read; },
                                     {0, indicatorDelayMs});
    if (end == ServerWait::End::Cancelled) {
        const std::lock_guard<std::mutex> hold(shared->lock);
        if (!shared->done) {
            shared->abandoned = true;
            worker.detach();
            return false;
        }
    }
    worker.join();
    return true;
}

} // namespace

pg_conn* openConnection(const ConnectionKeywords& keywords, int indicatorDelayMs, bool* cancelled)
{
    // Owned by the call's thread too: a cancelled call still reads them until it ends.
    struct Call
    {
        ConnectionKeywords keywords;
        std::vector<const char*> keys, values;
        pg_conn* made = nullptr;
    };
    auto call = std::make_shared<Call>();
    call->keywords = keywords;
    for (const auto& [k, v] : std::as_const(call->keywords)) {
        call->keys.push_back(k.constData());
        call->values.push_back(v.constData());
    }
    call->keys.push_back(nullptr);
    call->values.push_back(nullptr);
    const bool finished = runWhilePainting(
        [call] { call->made = PQconnectdbParams(call->keys.data(), call->values.data(), 0); },
        indicatorDelayMs, [call] { PQfinish(call->made); });
    if (cancelled)
        *cancelled = !finished;
    return finished ? call->made : nullptr;
}

void resetConnection(pg_conn* c)
{
    runWhilePainting([c] { PQreset(c); });
}

bool readOnlyServerAnswers(pg_conn* failed)
{
    const std::unique_ptr<PQconninfoOption, ConninfoFree> options(PQconninfo(failed));
    if (!options)
        return false;
    ConnectionKeywords probe;
    bool wantedWrites = false;
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        const QByteArray key(o->keyword), value(o->val);
        if (key == "target_session_attrs")
            wantedWrites = value == "read-write" || value == "primary";
        else if (key != "application_name")
            probe.append(qMakePair(key, value));
    }
    if (!wantedWrites)
        return false;
    probe.append(qMakePair(QByteArray("target_session_attrs"), QByteArray("read-only")));
    probe.append(qMakePair(QByteArray("application_name"), QByteArray("tulka-recebimento-sonda")));
    pg_conn* c = openConnection(probe);
    const bool answered = c && PQstatus(c) == CONNECTION_OK;
    PQfinish(c);
    return answered;
}

} // namespace tulka
