#include "frontend/programs/modules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

bool has_global(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return present;
}

} // namespace

TEST(Modules, WindowFreeProgramsOpenTheModulesThatNeedNoWindow)
{
    Coro::Sched sched;
    programs::open_window_free_modules(sched);
    EXPECT_TRUE(has_global(sched.state(), "settings"));
    EXPECT_FALSE(has_global(sched.state(), "ogresettings"));
}

TEST(Modules, WindowModulesOpenAtTheirPlaces)
{
    Coro::Sched sched;
    bool settings_open_before = true;
    programs::open_all_modules(sched, {
                                          {"ogresettings",
                                           [&](lua_State* L) {
                                               settings_open_before = has_global(L, "settings");
                                               lua_pushboolean(L, 1);
                                               lua_setglobal(L, "ogresettings");
                                           }},
                                      });
    EXPECT_FALSE(settings_open_before);
    EXPECT_TRUE(has_global(sched.state(), "ogresettings"));
    EXPECT_TRUE(has_global(sched.state(), "settings"));
}

TEST(Modules, AWindowModuleWithoutItsOpenerIsRefused)
{
    Coro::Sched sched;
    EXPECT_THROW(programs::open_all_modules(sched, {}), std::logic_error);
}
