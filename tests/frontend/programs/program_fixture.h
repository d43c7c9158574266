#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_PROGRAM_FIXTURE_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_PROGRAM_FIXTURE_H

#include "support/install_root.h"

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class XProbe;

// Runs the real program from an install root of its own: a copy of `vrdn`
// in its `bin` and of the build's package data in `share/vrdn`, whose
// `scripts/main.lua` a test writes. The application-data folders are the
// test process's private ones (support/test_main.cpp). The program's window
// appears on the test command's Xvfb.
class ProgramTest : public ::testing::Test {
public:
    // A script line that prints `tick` and flushes the output, for a loop
    // that yields once per frame; `settle` counts these lines.
    static constexpr const char* tick = "print('tick') io.stdout:flush()";

protected:
    ~ProgramTest() override;

    boost::filesystem::path data() const { return root.data(); }
    boost::filesystem::path state() const;
    boost::filesystem::path appdata() const;

    void write_main(const std::string& text) const { root.write_main(text); }
    std::string err_log() const;
    std::string out_log() const;

    // Starts the program with the given arguments.
    void start(const std::vector<std::string>& arguments = {});
    // Waits for the program's end; its exit code, or -1 when it was killed
    // (after `seconds` it is killed) or died of a signal.
    int finish(double seconds = 60);
    bool running();
    // Waits until `condition` holds, checking it every few milliseconds;
    // false when the program ends or the time runs out first.
    bool wait_until(const std::function<bool()>& condition, double seconds = 60);
    // Waits until the output log holds `text`, as `wait_until` does.
    bool wait_for_output(const std::string& text, double seconds = 60);

    // Starts the program and waits for its window, then, unless `ready` is
    // empty, for that text in the output log; the window, or 0 when the
    // window never appeared or the text never came.
    unsigned long start_window(XProbe& x, const std::string& ready, const std::vector<std::string>& arguments = {});

    // Lets the program run for a while.
    static void pause(int milliseconds);

    // Waits until the program has polled its input after everything the
    // probe sent so far, and shown a frame rendered after that poll: of the
    // frames that tick once the server has handled the events, the second
    // polled after they arrived, and the third began after the second was
    // shown. So events sent apart, each followed by `settle`, fall into polls
    // of their own however slowly the program runs. False when the program
    // ends or the time runs out first.
    bool settle(XProbe& x);

    int run(const std::vector<std::string>& arguments = {})
    {
        start(arguments);
        return finish();
    }

    InstallRoot root{"vrdn"};
    // The running program, -1 once it has ended with `status`.
    pid_t pid = -1;
    int status = 0;
};

#endif
