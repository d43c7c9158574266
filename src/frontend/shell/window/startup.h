#ifndef VRDN_FRONTEND_SHELL_WINDOW_STARTUP_H
#define VRDN_FRONTEND_SHELL_WINDOW_STARTUP_H

#include "frontend/programs/script_rows.h"

#include <functional>

// What the modules run beside the scripts: `start` once the first task has
// started, `stop` first at shutdown, before any engine object goes.
struct module_threads {
    std::function<void()> start;
    std::function<void()> stop;
};

// The program: builds the engine objects in their order, opens the window
// "Verdantis 1.0.2" behind its loading screen, opens the rows of `rows` (the
// scripts' modules and system calls) as the objects they need come to exist,
// starts `main.lua` of the scripts folder as the first task, runs the frame
// loop until the window closes or no task is alive, and takes everything
// down in reverse order. Returns the exit code: 0 after an orderly run, 1
// when no render system can be selected, a user folder cannot be had, a
// plug-in of the rendering engine cannot be loaded or the install is damaged
// (a folder or file of the package data that start-up reads, or a resource
// that the rendering engine cannot find then), each told in one line.
int run_program(int argc, char** argv, script_table rows, const module_threads& threads);

#endif
