// vrdn-script FILE.lua: runs a Lua file as the first task of a script host,
// one pass after another until no task is alive. Task errors are reported as
// the program reports them. Exits 0 when no task failed, 1 when one did, 2
// when the file cannot be read.

#include "achievements/manager.h"
#include "frontend/coro/sched.h"
#include "frontend/coro/wait_on.h"
#include "frontend/programs/modules.h"
#include "frontend/programs/script_run.h"
#include "frontend/scriptable/calls.h"
#include "frontend/shell/settings.h"
#include "os/paths.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// False when the file cannot be opened or read to its end (a folder opens
// but cannot be read).
bool read_file(const char* path, std::string& text)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vrdn-script FILE.lua\n";
        return 2;
    }
    std::string source;
    if (!read_file(argv[1], source)) {
        std::cerr << "vrdn-script: cannot read " << argv[1] << '\n';
        return 2;
    }

    // In the order of the program's start-up: the settings, the frame signal
    // and the achievements store (both outlive the scheduler and its Lua
    // state), the scheduler with its calls, then the modules.
    settings::init_settings(os::paths::appdatadir() / "settings.cfg");
    sigc::signal<void> frame_signal;
    achievements::Manager store(os::paths::appdatadir() / "achievements.cfg");
    Coro::Sched sched;
    const auto waitables = std::make_shared<Coro::WaitOnCall>();
    sched.register_call(waitables);
    Scriptable::register_calls(sched, *waitables, frame_signal, store);
    programs::open_window_free_modules(sched, store);

    return programs::run_script(sched, frame_signal, store, source, std::string("@") + argv[1]);
}
