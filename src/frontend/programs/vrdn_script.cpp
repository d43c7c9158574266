// vrdn-script FILE.lua: runs a Lua file as the first task of a script host,
// one pass after another until no task is alive. Task errors are reported as
// the program reports them. Exits 0 when no task failed, 1 when one did, 2
// when the file cannot be read.

#include "frontend/coro/sched.h"
#include "frontend/coro/wait_on.h"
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

    // The settings as start-up reads them, then the modules and calls.
    settings::init_settings(os::paths::appdatadir() / "settings.cfg");
    Coro::Sched sched;
    const script_objects objects{std::make_shared<Coro::WaitOnCall>()};
    script_assembly(programs::window_free_rows()).open_ready(sched, objects);

    return programs::run_script(sched, source, std::string("@") + argv[1]);
}
