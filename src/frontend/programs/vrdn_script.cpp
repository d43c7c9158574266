// vrdn-script FILE.lua: runs a Lua file as the first task of a script host,
// one pass after another until no task is alive. Task errors are reported as
// the program reports them. Exits 0 when no task failed, 1 when one did, 2
// when the file cannot be read.

#include "achievements/manager.h"
#include "coro/sched.h"
#include "coro/wait_on.h"
#include "frontend/programs/modules.h"
#include "frontend/programs/script_run.h"
#include "frontend/shell/settings.h"
#include "os/paths.h"
#include "os/read_file.h"

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vrdn-script FILE.lua\n";
        return 2;
    }
    std::string source;
    if (!os::read_file(argv[1], source)) {
        std::cerr << "vrdn-script: cannot read " << argv[1] << '\n';
        return 2;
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

    return programs::run_script(sched, frame_signal, store, source, std::string("@") + argv[1]);
}
