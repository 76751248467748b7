// The plug-in's three entry points, called by the host on its user-interface thread.
#include "ModuleLifecycle.h"

#include <cstdint>

namespace {
// The load step runs when the host loads the library; the last windows go when it unloads it.
struct LibraryLifetime
{
    LibraryLifetime() { tulka::module::libraryLoad(); }
    ~LibraryLifetime() { tulka::module::releaseOwnedWindows(); }
} lifetime;
} // namespace

extern "C" {

// The second argument is the host's open connection (PGconn*); the others are not read.
// A refused handle or a database error propagates to the host as an exception.
__attribute__((visibility("default"))) void DBSync(void*, void* handle, void*)
{
    tulka::module::dbSync(static_cast<pg_conn*>(handle));
}

__attribute__((visibility("default"))) void Ex_F_RecebimentoGado(void*, bool modal)
{
    tulka::module::openBoard(modal);
}

__attribute__((visibility("default"))) void LibExit()
{
    tulka::module::libExit();
}
}
