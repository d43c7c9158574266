// vrdn: the game. Starts in its window on the package data folder next to
// its own folder and runs `main.lua` of the scripts folder.

#include "frontend/programs/modules.h"
#include "frontend/shell/window/ogresettings.h"
#include "frontend/shell/window/startup.h"

int main(int argc, char** argv)
{
    return run_program(argc, argv, [](Coro::Sched& sched, Ogre::Root& root, achievements::Manager& store) {
        programs::open_all_modules(sched, store, {
                                              {"ogresettings", [&root](lua_State* L) { luaopen_ogresettings(L, &root); }},
                                          });
    }, {programs::start_module_threads, programs::shutdown_modules});
}
