#ifndef VRDN_FRONTEND_PROGRAMS_LAST_GUARD_H
#define VRDN_FRONTEND_PROGRAMS_LAST_GUARD_H

namespace programs {

// The exit status of vrdn-script when its run fails outside the scripts: the
// file cannot be read, a user folder cannot be had, the install is damaged,
// or an exception reached the last guard.
constexpr int script_run_failed = 2;

// The last guard of vrdn-script: makes the terminate handler one that writes
// one line through the logging layer on standard error,
// "vrdn-script: uncaught exception: " and the exception's message (or
// "vrdn-script: terminating without an exception"), and then ends the
// process with `script_run_failed`, never with the runtime's own report and
// an abort.
void install_last_guard();

} // namespace programs

#endif
