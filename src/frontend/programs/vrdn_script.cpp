// vrdn-script FILE.lua: runs a Lua file as the first task of a script host,
// one pass after another until no task is alive. Task errors are reported as
// the program reports them. Exits 0 when no task failed, 1 when one did, 2
// when the file cannot be read, a user folder cannot be had or the install is
// damaged (and when an exception reaches the last guard). Its own error
// lines go through the logging layer, which quotes the file name, a folder's
// path and an error's text.

#include "achievements/manager.h"
#include "core/logging.h"
#include "coro/sched.h"
#include "coro/wait_on.h"
#include "frontend/programs/last_guard.h"
#include "frontend/programs/modules.h"
#include "frontend/programs/script_run.h"
#include "frontend/shell/settings.h"
#include "os/paths.h"
#include "os/read_file.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

int run(const char* file)
{
    std::string source;
    if (!os::read_file(file, source)) {
        logging::write_line(std::cerr, logging::line() << "vrdn-script: cannot read " << file);
        return programs::script_run_failed;
    }

    // In the order of the program's start-up: the settings, the frame signal
    // and the achievements store (both outlive the scheduler and its Lua
    // state), the scheduler, then the modules and calls.
    settings::init_settings(os::paths::appdatadir() / "settings.cfg");
    sigc::signal<void> frame_signal;
    achievements::Manager store(os::paths::appdatadir() / "achievements.cfg");
    Coro::Sched sched;
    const script_objects objects{std::make_shared<Coro::WaitOnCall>(), &frame_signal, &store};
    script_assembly(programs::window_free_rows()).open_ready(sched, objects);

    return programs::run_script(sched, frame_signal, store, source,
                                 // Errors and tracebacks that name the file are quoted where they are logged.
                                 std::string("@") + file);
}

} // namespace

int main(int argc, char** argv)
{
    programs::install_last_guard();
    if (argc != 2) {
        logging::write_line(std::cerr, logging::line() << "vrdn-script: usage: vrdn-script FILE.lua");
        return programs::script_run_failed;
    }
    try {
        return run(argv[1]);
    } catch (const os::paths::folder_error& error) {
        logging::line line;
        line << "vrdn-script: ";
        error.describe(line);
        logging::write_line(std::cerr, line);
    } catch (const os::paths::install_error& error) {
        logging::write_line(std::cerr, logging::line() << "vrdn-script: " << error);
    }
    return programs::script_run_failed;
}
