/*
 * Checks which Lua globals the two module-opening calls leave on a scheduler's state. The
 * window-free call gives `settings` and `achievements_lua` but not `ogresettings`. The full call
 * takes each window module's opener by name and runs it on the state before `settings` exists, and
 * throws std::logic_error when an opener is absent. Each test builds its own Coro::Sched and uses
 * the fixture's store.
 */
#include "frontend/programs/modules.h"

#include "achievements/manager.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Pushes the global, tests it and pops it, so the stack is left as it was found; only nil counts
// as absent, so a global set to false is present.
bool has_global(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return present;
}

// The store that "achievements_lua" works on, on a file that does not exist.
class Modules : public ::testing::Test {
protected:
    // Declared before `store`, so it is constructed first and destroyed last.
    ClogCapture quiet;
    achievements::Manager store{"no-such-folder/achievements.cfg"};
};

} // namespace

TEST_F(Modules, WindowFreeProgramsOpenTheModulesThatNeedNoWindow)
{
    Coro::Sched sched;
    programs::open_window_free_modules(sched, store);
    EXPECT_TRUE(has_global(sched.state(), "settings"));
    EXPECT_TRUE(has_global(sched.state(), "achievements_lua"));
    EXPECT_FALSE(has_global(sched.state(), "ogresettings"));
}

TEST_F(Modules, WindowModulesOpenAtTheirPlaces)
{
    Coro::Sched sched;
    bool settings_open_before = true;
    programs::open_all_modules(sched, store, {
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

TEST_F(Modules, AWindowModuleWithoutItsOpenerIsRefused)
{
    Coro::Sched sched;
    EXPECT_THROW(programs::open_all_modules(sched, store, {}), std::logic_error);
}
