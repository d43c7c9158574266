#include "frontend/programs/modules.h"

#include "frontend/shell/settings.h"

#include <lua.hpp>

namespace programs {
namespace {

// The openers (luaopen_<module name>), one row per module, in opening order.
int (*const window_free_modules[])(lua_State*) = {
    luaopen_settings,
};

} // namespace

void open_window_free_modules(Coro::Sched& sched)
{
    for (const auto open : window_free_modules)
        sched.register_module(open);
}

} // namespace programs
