#include "Connecting.h"

#include "ServerWait.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tulka {

namespace {

struct ConninfoFree
{
    void operator()(PQconninfoOption* o) const { PQconninfoFree(o); }
};

// Runs a blocking libpq call on a thread of its own and waits for it without freezing the
// windows. Nothing else touches the connection meanwhile: the caller holds it.
void runWhilePainting(const std::function<void()>& work)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        work(); // no pipe to wait on: the connection is still made, the window only waits
        return;
    }
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
        const char finished = 1;
        [[maybe_unused]] const auto written = ::write(ends[1], &finished, 1);
    });
    ServerWait::run([&] { return ends[0]; }, [&] { return done ? SocketWait::Done : SocketWait::Read; },
                    {0, -1});
    worker.join();
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace

pg_conn* openConnection(const ConnectionKeywords& keywords)
{
    std::vector<const char*> keys, values;
    for (const auto& [k, v] : keywords) {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    pg_conn* c = nullptr;
    runWhilePainting([&] { c = PQconnectdbParams(keys.data(), values.data(), 0); });
    return c;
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
