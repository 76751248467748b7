/*
 * Turns SIGINT and SIGTERM into a normal end of the Qt event loop. The handler writes one byte
 * into a socket pair, and the notifier on the other end reads it and calls quit(). The pair must
 * exist before the handlers are installed.
 */
#include "Sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tulka::tecnico {

namespace {

int g_par[2] = {-1, -1};

// Only async-signal-safe work here: one byte to the loop, which does the rest.
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_par[1], &c, 1);
}

} // namespace

bool encerraLacoComSinais(QCoreApplication& app)
{
    // A later call reuses the existing pair.
    if (g_par[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
        return false;
    auto* notificador = new QSocketNotifier(g_par[0], QSocketNotifier::Read, &app);
    QObject::connect(notificador, &QSocketNotifier::activated, &app, [&app] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_par[0], &c, 1);
        app.quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &sa, nullptr) == 0 && ::sigaction(SIGTERM, &sa, nullptr) == 0;
}

} // namespace tulka::tecnico
