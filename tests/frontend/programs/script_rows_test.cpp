// The one table of the scripts' modules and system calls, and how the
// programs open its rows.

#include "achievements/manager.h"
#include "coro/sched.h"
#include "coro/wait_on.h"
#include "frontend/programs/modules.h"
#include "frontend/programs/table_rows.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The same table, each opener recording its row's name.
std::vector<std::string>& opened()
{
    static std::vector<std::string> names;
    return names;
}

const script_row recording_rows[] = {
#define SCRIPT_ROW(name, needs, opener, file) \
    {name, needs, [](Coro::Sched&, const script_objects&) { opened().push_back(name); }},
#define WINDOW_ROW SCRIPT_ROW
#define OWNED_CALL(name, needs, file)
#include "frontend/programs/script_rows.def"
#undef SCRIPT_ROW
#undef WINDOW_ROW
#undef OWNED_CALL
};

// A pointer that stands for an engine object no recording opener touches.
template <class T>
T* stand_in()
{
    static char object;
    return reinterpret_cast<T*>(&object);
}

// True when scripts can reach the name.
bool reachable(lua_State* L, const std::string& name)
{
    luaL_loadstring(L, reachable_check);
    lua_pushstring(L, name.c_str());
    lua_call(L, 1, 1);
    const bool found = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return found;
}

} // namespace

// The system calls, then the modules, in the order of start-up; those that
// need the window at their places among the others.
TEST(ScriptRows, TableHoldsTheRowsInStartUpOrder)
{
    EXPECT_THAT(table_names(true),
                ElementsAre("wait_on2", "create_widget", "create_gizmo", "create_timer",
                            "get_achievement_manager_handle", "create_device", "emissions", "devastation",
                            "overlays", "sky", "ogresettings", "settings", "audio", "achievements_lua", "utils",
                            "interpolation", "toolkit", "movable", "director"));
    EXPECT_THAT(table_names(false), ElementsAre("wait_on2", "create_timer", "get_achievement_manager_handle",
                                                "emissions", "settings", "audio", "achievements_lua"));
}

// Each call opens the rows whose objects exist by then and that are not open
// yet, in table order: the program with the window opens "utils" once the
// globe scene's tag map exists and the rows that need the animation manager
// once it exists; vrdn-script's objects meet the needs of every row that
// needs no window and of no other.
TEST(ScriptRows, RowsOpenInTableOrderAsTheirObjectsComeToExist)
{
    Coro::Sched sched;
    const auto waits = std::make_shared<Coro::WaitOnCall>();
    auto* const frame_signal = stand_in<sigc::signal<void>>();
    auto* const store = stand_in<achievements::Manager>();
    const script_objects script_host{waits, frame_signal, store};
    script_objects window{waits,
                          frame_signal,
                          store,
                          stand_in<Ogre::Root>(),
                          stand_in<Toolkit::Manager>(),
                          stand_in<Keyboard::Handler>()};
    window.markers = stand_in<Movable::Manager>();
    window.sky = stand_in<sky::Sky>();
    script_objects globe = window;
    globe.tags = stand_in<const std::multimap<std::string, std::string>>();
    script_objects animations = globe;
    animations.animations = stand_in<Interpolation::Manager>();
    animations.satellite = stand_in<Satellite>();
    struct Case {
        std::vector<script_objects> steps;
        std::vector<std::vector<std::string>> opened;
    };
    const Case cases[] = {
        {{script_host}, {table_names(false)}},
        {{window, globe, animations, animations},
         {{"wait_on2", "create_widget", "create_gizmo", "create_timer", "get_achievement_manager_handle",
           "create_device", "emissions", "devastation", "overlays", "sky", "ogresettings", "settings", "audio",
           "achievements_lua"},
          {"utils"},
          {"interpolation", "toolkit", "movable", "director"},
          {}}},
        {{script_objects{}, script_host},
         {{"emissions", "settings", "audio"}, {"wait_on2", "create_timer", "get_achievement_manager_handle",
                                               "achievements_lua"}}},
    };
    for (const Case& c : cases) {
        script_assembly assembly({recording_rows, std::size(recording_rows)});
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            opened().clear();
            assembly.open_ready(sched, c.steps[step]);
            EXPECT_THAT(opened(), ElementsAreArray(c.opened[step])) << "step " << step;
        }
    }
}

// vrdn-script's rows are those of the table that need no window, and opening
// them makes each reachable for scripts and no row of the window, and no
// system call that the table does not name.
TEST(ScriptRows, VrdnScriptOpensTheRowsThatNeedNoWindow)
{
    std::vector<std::string> rows;
    for (const script_row& row : programs::window_free_rows())
        rows.push_back(row.name);
    EXPECT_THAT(rows, ElementsAreArray(table_names(false)));

    ClogCapture store_report;
    sigc::signal<void> frame_signal;
    achievements::Manager store("no-such-folder/achievements.cfg");
    Coro::Sched sched;
    script_assembly(programs::window_free_rows())
        .open_ready(sched, {std::make_shared<Coro::WaitOnCall>(), &frame_signal, &store});
    for (const table_row& row : table_rows())
        EXPECT_EQ(reachable(sched.state(), row.name), !row.window) << row.name;

    // No system call registers itself outside the table.
    lua_State* L = sched.state();
    luaL_loadstring(L, system_call_names);
    lua_call(L, 0, 1);
    expect_calls_named_by_the_table(lua_tostring(L, -1), false);
    lua_pop(L, 1);
}

// The table is the one page of what the scripts get: each of its names
// points at the file of its code.
TEST(ScriptRows, EveryNameOfTheTableNamesTheFileOfItsCode)
{
    const boost::filesystem::path sources = boost::filesystem::path(VRDN_TEST_SOURCE_DIR) / ".." / ".." / ".." / "src";
    for (const std::vector<table_row>* rows : {&table_rows(), &owned_calls()})
        for (const table_row& row : *rows)
            EXPECT_TRUE(boost::filesystem::is_regular_file(sources / row.file)) << row.name << ": " << row.file;
}

