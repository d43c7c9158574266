/*
 * Openers of the rows that need no window: each registers one system call or one Lua module on the
 * scheduler. Calls are shared objects built at once; modules are functions of a lua_State. Each
 * opener dereferences the fields of script_objects it uses without a null check, so its row's
 * needs in script_rows.def must cover every one of them.
 */
#include "frontend/programs/openers.h"

#include "achievements/achievements_lua_module.h"
#include "audio/lua/audio_module.h"
#include "coro/wait_on.h"
#include "frontend/scriptable/create_timer.h"
#include "frontend/scriptable/get_achievement_manager_handle.h"
#include "frontend/shell/settings_module.h"
#include "lua_emissions/emissions_module.h"
#include "os/paths.h"

#include <memory>

namespace programs {

void open_wait_on(Coro::Sched& sched, const script_objects& objects)
{
    // The call registered here is the same WaitOnCall that the other openers pass on as the handle
    // registry, so every handle they answer can be waited on through it.
    sched.register_call(objects.waits);
}

void open_create_timer(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_call(std::make_shared<Scriptable::CreateTimerCall>(*objects.waits, *objects.frame_signal));
}

void open_get_achievement_manager_handle(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_call(
        std::make_shared<Scriptable::GetAchievementManagerHandle>(*objects.waits, *objects.achievements));
}

// "emissions" goes into the preload table with the installed policies file,
// scripts folder and save folder; scripts open it with require.
void open_emissions(Coro::Sched& sched, const script_objects&)
{
    // The scripts and the policies file come from the installed package data folder; saves go
    // under the per-user application data folder.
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

void open_achievements(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_module([&](lua_State* L) { luaopen_achievements(L, *objects.achievements); });
}

} // namespace programs
