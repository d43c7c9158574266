#include "frontend/programs/modules.h"

#include "audio/audio.h"
#include "audio/lua/lua_audio.h"
#include "frontend/shell/settings.h"

#include <lua.hpp>

#include <stdexcept>

namespace programs {
namespace {

// One module: its name, and its opener (luaopen_<name>) when it needs no
// window; the program supplies the openers of the others.
struct module_row {
    const char* name;
    int (*open)(lua_State*);
};

// Every module, in opening order. The window modules sit at their places
// among the others, so that both programs keep the one order.
constexpr module_row modules[] = {
    {"ogresettings", nullptr},
    {"settings", luaopen_settings},
    {"audio", luaopen_audio},
};

void open_modules(Coro::Sched& sched, const window_openers* window)
{
    for (const module_row& row : modules) {
        if (row.open) {
            sched.register_module(row.open);
        } else if (window) {
            const auto opener = window->find(row.name);
            if (opener == window->end())
                throw std::logic_error(std::string("No opener for the module ") + row.name);
            sched.register_module(opener->second);
        }
    }
}

} // namespace

void open_window_free_modules(Coro::Sched& sched)
{
    open_modules(sched, nullptr);
}

void open_all_modules(Coro::Sched& sched, const window_openers& window)
{
    open_modules(sched, &window);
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
