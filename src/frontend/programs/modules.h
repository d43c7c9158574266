#ifndef VRDN_FRONTEND_PROGRAMS_MODULES_H
#define VRDN_FRONTEND_PROGRAMS_MODULES_H

#include "frontend/coro/sched.h"

namespace programs {

// Opens the Lua modules that need no window on the scheduler's state, in the
// order of their table (modules.cpp), before the first task: every program
// opens these; `vrdn` adds the window modules after them.
void open_window_free_modules(Coro::Sched& sched);

} // namespace programs

#endif
