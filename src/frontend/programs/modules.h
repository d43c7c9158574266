#ifndef VRDN_FRONTEND_PROGRAMS_MODULES_H
#define VRDN_FRONTEND_PROGRAMS_MODULES_H

#include "frontend/programs/script_rows.h"

namespace programs {

// The rows of script_rows.def that need nothing of the window, in table
// order: what vrdn-script opens.
script_table window_free_rows();

// What the modules run beside the scripts, started once the first task has
// started: the audio refill thread.
void start_module_threads();

// First at shutdown, before any engine object goes: stops the audio refill
// thread (waiting for it) and releases every sound source and buffer.
void shutdown_modules();

} // namespace programs

#endif
