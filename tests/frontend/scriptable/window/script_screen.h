#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_SCRIPT_SCREEN_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_SCRIPT_SCREEN_H

// Scripts on a screen: the manager "tk" over the toolkit's test window and a
// scheduler with the waitables' call, "create_widget" and the `toolkit`
// module as start-up registers them (the animation manager on a clock of
// the test's), failed tasks reported on standard error as the program
// reports them. Frames run in the frame loop's order.

#include "plain_waitable.h"
#include "toolkit_support.h"

#include "coro/sched.h"
#include "coro/wait_on.h"
#include "interpolation/manager.h"
#include "support/orbit_camera.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace Toolkit {
class Widget;
}

// One pointer event of a frame, at a point of the window.
struct pointer {
    enum kind { move, press, release };
    kind what;
    unsigned x;
    unsigned y;
};

class ScriptScreen : public ::testing::Test {
protected:
    // On the window (1200 high) or a render texture 768 or 600 high.
    explicit ScriptScreen(unsigned height = 1200);

    // Starts the chunk as a task; it first runs in the next frame.
    void start(const std::string& source);
    // One frame: the pointer events through the manager's dispatch, the
    // animations' step, the frame signal, one scheduler pass, then the target
    // is rendered.
    void frame(const std::vector<pointer>& events = {});
    // Starts the chunk and runs one frame.
    void run(const std::string& source);

    // A global of the Lua state as text: "nil", "true", "false", a number as
    // "%.17g" or the string itself.
    std::string global(const char* name);
    // What a chunk raises when run as a task (in a protected call): "ok"
    // when it raises nothing.
    std::string error_of(const std::string& source);
    // The widget registered under the handle that a global holds.
    Toolkit::Widget& widget(const char* name);
    // What failed tasks have reported so far.
    std::string errors() const { return err.text(); }

    toolkit_test::Screen screen;
    Coro::Sched sched;
    std::shared_ptr<Coro::WaitOnCall> waits = std::make_shared<Coro::WaitOnCall>();
    // Seconds on the animation manager's clock.
    double now = 0.0;
    TestOrbitCamera orbit{Ogre::Root::getSingleton()};
    Interpolation::Manager animations;

private:
    StreamCapture err{std::cerr};
};

#endif
