#pragma once

class QCoreApplication;

namespace tulka::tecnico {

// Ctrl-C (SIGINT) and SIGTERM end the event loop instead of the process, so the port
// is closed and the summary printed. False when the handlers cannot be installed.
bool encerraLacoComSinais(QCoreApplication& app);

} // namespace tulka::tecnico
