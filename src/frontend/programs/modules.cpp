#include "frontend/programs/modules.h"

#include "achievements/lua_achievements.h"
#include "audio/audio.h"
#include "audio/lua/lua_audio.h"
#include "frontend/shell/settings.h"
#include "lua_emissions/module.h"
#include "os/paths.h"

#include <lua.hpp>

#include <stdexcept>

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

// An opener that needs no engine object.
template <int (*Open)(lua_State*)>
int alone(lua_State* L, achievements::Manager&)
{
    return Open(L);
}

// One module: its name, and its opener (luaopen_<name>) when it needs no
// window; the program supplies the openers of the others.
struct module_row {
    const char* name;
    int (*open)(lua_State*, achievements::Manager&);
};

// Every module, in opening order. The window modules sit at their places
// among the others, so that both programs keep the one order.
constexpr module_row modules[] = {
    {"emissions", alone<preload_emissions>},
    {"ogresettings", nullptr},
    {"settings", alone<luaopen_settings>},
    {"audio", alone<luaopen_audio>},
    {"achievements_lua", luaopen_achievements},
};

void open_modules(Coro::Sched& sched, achievements::Manager& store, const window_openers* window)
{
    for (const module_row& row : modules) {
        if (row.open) {
            sched.register_module([&](lua_State* L) { row.open(L, store); });
        } else if (window) {
            const auto opener = window->find(row.name);
            if (opener == window->end())
                throw std::logic_error(std::string("No opener for the module ") + row.name);
            sched.register_module(opener->second);
        }
    }
}

} // namespace

void open_window_free_modules(Coro::Sched& sched, achievements::Manager& store)
{
    open_modules(sched, store, nullptr);
}

void open_all_modules(Coro::Sched& sched, achievements::Manager& store, const window_openers& window)
{
    open_modules(sched, store, &window);
}

void start_module_threads()
{
    audio::spawn_updating_thread();
}

void shutdown_modules()
{
    audio::shutdown();
}

} // namespace programs
