#ifndef VRDN_FRONTEND_PROGRAMS_MODULES_H
#define VRDN_FRONTEND_PROGRAMS_MODULES_H

#include "frontend/coro/sched.h"

#include <functional>
#include <map>
#include <string>

namespace achievements {
class Manager;
}

namespace programs {

// The openers of the modules that need the window, by module name: they are
// made over the engine objects, which only the program has.
using window_openers = std::map<std::string, std::function<void(lua_State*)>>;

// Opens the modules that need no window on the scheduler's state, in the
// order of the one module table (modules.cpp), before the first task;
// "achievements_lua" works on `store`, which must outlive the Lua state.
void open_window_free_modules(Coro::Sched& sched, achievements::Manager& store);

// Opens every module of the table in its order, those that need the window
// through `window`. Throws std::logic_error when a window module of the
// table has no opener there.
void open_all_modules(Coro::Sched& sched, achievements::Manager& store, const window_openers& window);

// What the modules run beside the scripts, started once the first task has
// started: the audio refill thread.
void start_module_threads();

// First at shutdown, before any engine object goes: stops the audio refill
// thread (waiting for it) and releases every sound source and buffer.
void shutdown_modules();

} // namespace programs

#endif
