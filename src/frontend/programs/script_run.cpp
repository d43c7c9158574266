/*
 * Drives vrdn-script's scheduler to the end: an error slot marks the run failed and prints each
 * failed task's traceback, and the loop paces the passes with a 1 ms sleep.
 */
#include "frontend/programs/script_run.h"

#include "achievements/manager.h"
#include "core/logging.h"
#include "coro/task_error.h"
#include "frontend/programs/modules.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <thread>

namespace programs {

int run_script(Coro::Sched& sched, sigc::signal<void>& frame_signal, achievements::Manager& store,
               const std::string& source, const std::string& chunkname)
{
    bool failed = false;
    sigc::connection report = sched.signal_error.connect([&failed](std::string_view message, lua_State* thread) {
        failed = true;
        task_error(message, thread);
    });

    try {
        // A source that does not compile throws here instead of reaching signal_error, so it is
        // logged and counted as a failure by hand; the loop still runs.
        sched.new_task(source, chunkname);
    } catch (const std::exception& e) {
        logging::write_line(std::cerr, logging::line() << "Task Error: " << e);
        failed = true;
    }
    start_module_threads();
    for (;;) {
        frame_signal();
        // The frame signal is emitted even before the pass that finds no task alive; the store is
        // not updated after that pass.
        if (sched.iter() == 0)
            break;
        store.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    shutdown_modules();
    report.disconnect();
    return failed ? 1 : 0;
}

} // namespace programs
