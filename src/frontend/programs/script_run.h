#ifndef VRDN_FRONTEND_PROGRAMS_SCRIPT_RUN_H
#define VRDN_FRONTEND_PROGRAMS_SCRIPT_RUN_H

#include "coro/sched.h"

#include <sigc++/sigc++.h>

#include <string>

namespace achievements {
class Manager;
}

namespace programs {

// Runs `source` as the first task of `sched`, one pass after another until
// no task is alive, reporting each failed task on standard error (task_error).
// As in the program's frame, the frame signal is emitted before each pass
// and the achievements store announces after it.
// Returns the exit status of vrdn-script: 0 when no task failed, 1 when one
// did or the source does not compile.
int run_script(Coro::Sched& sched, sigc::signal<void>& frame_signal, achievements::Manager& store,
               const std::string& source, const std::string& chunkname);

} // namespace programs

#endif
