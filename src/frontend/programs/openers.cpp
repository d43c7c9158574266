#include "frontend/programs/openers.h"

#include "audio/lua/lua_audio.h"
#include "frontend/coro/wait_on.h"
#include "frontend/shell/settings_module.h"
#include "lua_emissions/module.h"
#include "os/paths.h"

namespace programs {

void open_wait_on(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_call(objects.waits);
}

// "emissions" goes into the preload table with the installed policies file,
// scripts folder and save folder; scripts open it with require.
void open_emissions(Coro::Sched& sched, const script_objects&)
{
    const auto scripts = os::paths::pkgdatadir() / "scripts";
    const auto policies = scripts / "policies.lua";
    const auto save = os::paths::appdatadir() / "save";
    sched.register_module([&](lua_State* L) {
        lua_emissions::preload_module(L, "emissions", policies.c_str(), scripts.c_str(), save.c_str());
    });
}

void open_settings(Coro::Sched& sched, const script_objects&)
{
    sched.register_module(luaopen_settings);
}

void open_audio(Coro::Sched& sched, const script_objects&)
{
    sched.register_module(luaopen_audio);
}

} // namespace programs
