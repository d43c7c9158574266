#ifndef VRDN_FRONTEND_SHELL_WINDOW_DETAIL_START_UP_FAILURES_H
#define VRDN_FRONTEND_SHELL_WINDOW_DETAIL_START_UP_FAILURES_H

#include <functional>
#include <optional>

// Runs `step`, a part of start-up, and gives back the exit code it ends the
// program with, if any. The failures that end start-up without being a
// crash are told here in one line (tell_failure) and end the program with
// status 1: a user folder that cannot be had
// (os::paths::folder_error), a damaged install (os::paths::install_error: a
// folder or file of the package data), a plug-in of the rendering engine
// that cannot be loaded (plugin_error), and a file or an item of the
// resources that the rendering engine cannot find, or finds twice. Anything
// else passes on to the crash report.
std::optional<int> run_start_up_step(const std::function<std::optional<int>()>& step);

#endif
