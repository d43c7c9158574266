#include "frontend/programs/modules.h"

#include "frontend/shell/settings.h"
#include "lua_emissions/module.h"
#include "os/paths.h"

#include <lua.hpp>

namespace programs {
namespace {

// "emissions" goes into the preload table with the installed policies file,
// scripts folder and save folder; scripts open it with require.
int preload_emissions(lua_State* L)
{
    const auto scripts = os::paths::pkgdatadir() / "scripts";
    const auto policies = scripts / "policies.lua";
    const auto save = os::paths::appdatadir() / "save";
    lua_emissions::preload_module(L, "emissions", policies.c_str(), scripts.c_str(), save.c_str());
    return 0;
}

// The openers, one row per module, in opening order.
int (*const window_free_modules[])(lua_State*) = {
    preload_emissions,
    luaopen_settings,
};

} // namespace

void open_window_free_modules(Coro::Sched& sched)
{
    for (const auto open : window_free_modules)
        sched.register_module(open);
}

} // namespace programs
