// A plug-in whose board fails to open, as a lost connection at the clock check makes it:
// the host must report it with a failing exit status.
#include <stdexcept>

extern "C" {
__attribute__((visibility("default"))) void DBSync(void*, void*, void*) {}
__attribute__((visibility("default"))) void Ex_F_RecebimentoGado(void*, bool)
{
    throw std::runtime_error("08006: A conexão com o banco de dados foi perdida");
}
__attribute__((visibility("default"))) void LibExit() {}
}
