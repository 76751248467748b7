#pragma once

namespace tulka {

// What the session's user may not do with a window's records, as the ERP's session flags say
// (pkg_tulka.get_no_insert, get_no_update, get_no_delete; a flag not set allows).
struct Permissoes
{
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
};

Permissoes lePermissoes();

} // namespace tulka
