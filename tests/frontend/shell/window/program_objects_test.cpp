// Shutdown: the program's objects go in the order its shutdown takes,
// recorded as their memory is given back.

#include "coro/sched.h"
#include "frontend/shell/window/detail/program_objects.h"
#include "frontend/shell/window/ogresettings_module.h"
#include "shaders/sky.h"

#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The objects whose end is recorded, by address, and the ends seen. Nothing
// here allocates: it runs inside operator delete, on any thread.
struct Ends {
    std::mutex mutex;
    std::array<std::pair<const void*, const char*>, 16> watched{};
    std::array<const char*, 32> seen{};
    std::size_t count = 0;

    void add(const char* name)
    {
        if (count < seen.size())
            seen[count++] = name;
    }
} ends;

void note_freed(const void* address)
{
    if (!address)
        return;
    std::lock_guard<std::mutex> lock(ends.mutex);
    for (auto& [watched, name] : ends.watched) {
        if (watched == address) {
            ends.add(name);
            watched = nullptr;
        }
    }
}

void note(const char* name)
{
    std::lock_guard<std::mutex> lock(ends.mutex);
    ends.add(name);
}

void watch(std::initializer_list<std::pair<const void*, const char*>> objects)
{
    std::lock_guard<std::mutex> lock(ends.mutex);
    std::copy(objects.begin(), objects.end(), ends.watched.begin());
    ends.count = 0;
}

std::vector<std::string> seen()
{
    std::lock_guard<std::mutex> lock(ends.mutex);
    return std::vector<std::string>(ends.seen.begin(), ends.seen.begin() + ends.count);
}

} // namespace

void operator delete(void* address) noexcept
{
    note_freed(address);
    std::free(address);
}

void operator delete(void* address, std::size_t) noexcept
{
    note_freed(address);
    std::free(address);
}

// The program's start-up up to the frame loop, on the build's package data,
// then its shutdown: the modules' threads stop first, the scripts'
// finalisers run next, while every object exists, then the input handler
// goes before the console, the animation manager before the orbit camera,
// the tag map copy before the scene loader, the scheduler while the
// achievements store and the toolkit manager still exist, the root and its
// log last.
TEST(ProgramObjects, ShutdownTakesTheObjectsDownInItsOrder)
{
    {
        program_objects objects({[] {}, [] { note("module threads"); }});
        char program[] = "vrdn";
        char* argv[] = {program, nullptr};
        ASSERT_EQ(start_up(objects, 1, argv, {nullptr, 0}), std::nullopt);
        lua_State* L = objects.sched->state();
        lua_newuserdata(L, 0);
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, [](lua_State*) {
            note("Lua finalisers");
            return 0;
        });
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "finalised_at_shutdown");
        watch({
            {objects.log_manager.get(), "log manager"},
            {objects.root.get(), "root"},
            {objects.overlay_system.get(), "overlay system"},
            {objects.loading_screen.get(), "loading screen"},
            {objects.toolkit.get(), "toolkit manager"},
            {objects.markers.get(), "marker manager"},
            {objects.keyboard.get(), "keyboard handler"},
            {objects.achievements.get(), "achievements store"},
            {objects.sched.get(), "scheduler"},
            {objects.scene_loader.get(), "scene loader"},
            {objects.tag_map.get(), "tag map"},
            {objects.satellite.get(), "orbit camera"},
            {objects.animations.get(), "animation manager"},
            {objects.console.get(), "console"},
            {objects.input.get(), "input handler"},
        });
    }
    EXPECT_THAT(seen(), ElementsAre("module threads", "Lua finalisers", "input handler", "console", "animation manager",
                                    "orbit camera", "tag map", "scene loader", "scheduler", "achievements store",
                                    "keyboard handler", "marker manager", "toolkit manager", "loading screen",
                                    "overlay system", "root", "log manager"));
}

// A frame needs no module of the script table: with none opened (no "sky"
// row, so no sun), a frame renders and steps the sky all the same.
TEST(ProgramObjects, AFrameRunsWithoutTheModules)
{
    program_objects objects({[] {}, [] {}});
    char program[] = "vrdn";
    char* argv[] = {program, nullptr};
    ASSERT_EQ(start_up(objects, 1, argv, {nullptr, 0}), std::nullopt);
    Coro::Sched& sched = *objects.sched;
    // The demo's main.lua needs the modules: a task of one frame stands in.
    sched.exit(sched.get_task(Coro::Task::next_id - 1));
    sched.new_task("dulo.yield()", "one frame");
    ASSERT_TRUE(objects.window->isActive());
    const unsigned long frames = objects.root->getNextFrameNumber();
    run_frame_loop(objects.for_frames());
    EXPECT_EQ(objects.root->getNextFrameNumber(), frames + 1);
}

// A frame steps the sky of the program's own scene, whose sun the module
// opening made; the module "ogresettings" opened on the program's scheduler
// reads the program's root.
TEST(ProgramObjects, AFrameStepsTheProgramsOwnSky)
{
    program_objects objects({[] {}, [] {}});
    char program[] = "vrdn";
    char* argv[] = {program, nullptr};
    ASSERT_EQ(start_up(objects, 1, argv, {nullptr, 0}), std::nullopt);
    Ogre::SceneManager& scene = *objects.root->getSceneManager("sm");
    ASSERT_FALSE(scene.hasSceneNode("sun_core"));
    objects.sky->init(&scene);
    Ogre::SceneNode& core = *scene.getSceneNode("sun_core");
    const Ogre::Quaternion opening = core.getOrientation();
    Coro::Sched& sched = *objects.sched;
    sched.register_module([&objects](lua_State* L) { luaopen_ogresettings(L, *objects.root); });
    sched.exit(sched.get_task(Coro::Task::next_id - 1));
    sched.new_task("fsaa = ogresettings.getfsaa().current dulo.yield()", "one frame");
    ASSERT_TRUE(objects.window->isActive());
    run_frame_loop(objects.for_frames());

    EXPECT_NE(opening, core.getOrientation()) << "the frame did not turn the sun";
    lua_getglobal(sched.state(), "fsaa");
    const char* fsaa = lua_tostring(sched.state(), -1);
    EXPECT_EQ(objects.root->getRenderSystem()->getConfigOptions().at("FSAA").currentValue, fsaa ? fsaa : "");
    lua_pop(sched.state(), 1);
}
