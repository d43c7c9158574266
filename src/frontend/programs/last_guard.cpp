#include "frontend/programs/last_guard.h"

#include "core/logging.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace programs {
namespace {

[[noreturn]] void last_guard()
{
    // A second entry (the line itself failed) ends at once.
    static std::atomic_flag entered = ATOMIC_FLAG_INIT;
    if (!entered.test_and_set()) {
        logging::line line;
        if (const std::exception_ptr error = std::current_exception()) {
            line << "vrdn-script: uncaught exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& uncaught) {
                line << ": " << uncaught;
            } catch (...) {
                // A type not derived from std::exception has no text to add.
            }
        } else {
            line << "vrdn-script: terminating without an exception";
        }
        logging::write_line(std::cerr, line);
    }
    // What the scripts printed is kept; nothing else runs on the way out,
    // since any other thread may be the one that failed.
    std::fflush(nullptr);
    std::_Exit(script_run_failed);
}

} // namespace

void install_last_guard()
{
    std::set_terminate(last_guard);
}

} // namespace programs
