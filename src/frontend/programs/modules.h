#ifndef VRDN_FRONTEND_PROGRAMS_MODULES_H
#define VRDN_FRONTEND_PROGRAMS_MODULES_H

#include "frontend/coro/sched.h"

namespace programs {

// Opens the Lua modules that need no window on the scheduler's state, in the
// order of their table (modules.cpp), before the first task: every program
// opens these; `vrdn` adds the window modules after them.
void open_window_free_modules(Coro::Sched& sched);

// What the modules run beside the scripts, started once the first task has
// started: the audio refill thread.
void start_module_threads();

// First at shutdown, before any engine object goes: stops the audio refill
// thread (waiting for it) and releases every sound source and buffer.
void shutdown_modules();

} // namespace programs

#endif
