// The orbit camera and the director in the running program: drags through
// the mouse chains and the camera that a script shows, seen on the window.

#include "program_fixture.h"
#include "screen_measures.h"
#include "x_probe.h"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace {

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class OrbitCameraProgramTest : public ProgramTest {
protected:
    // Starts the program on `script` and waits for its first line `ready`.
    void start_on(const std::string& script, const std::string& ready)
    {
        write_main(script);
        window = start_window(x, ready);
        ASSERT_NE(window, 0u);
    }

    XProbe::image shot() { return x.capture(window, 0, 0, 1600, 1200); }

    XProbe x;
    unsigned long window = 0;
};

// A press that no widget takes starts a drag: moves turn the globe far more
// than its spin, and after the release (which carries no motion, so nothing
// coasts) the globe stands still while the idle countdown runs. Moves
// without a press drag nothing.
TEST_F(OrbitCameraProgramTest, PressBesideTheWidgetsDragsTheGlobeUntilTheRelease)
{
    start_on("for _ = 1, 3 do dulo.yield() end\n"
             "print('ready') io.stdout:flush()\n"
             "while true do dulo.yield() end\n",
             "ready\n");
    const XProbe::image first = shot();
    for (const int to : {1450, 1500}) {
        pause(100);
        x.move(window, to, 1100);
    }
    pause(400);
    const XProbe::image spun = shot();

    x.button(window, 1500, 1100, true);
    for (const int to : {1550, 1600}) {
        pause(100);
        x.move(window, to, 1100);
    }
    // The release in a poll of its own: its relative motion is 0.
    pause(400);
    x.button(window, 1600, 1100, false);
    pause(300);
    const XProbe::image dragged = shot();
    pause(600);
    const XProbe::image waiting = shot();
    x.close(window);
    EXPECT_EQ(finish(), 0);

    const std::size_t spin = changed_pixels(first, spun);
    EXPECT_GT(spin, 1000u) << "the globe spins";
    EXPECT_GT(changed_pixels(spun, dragged), 3 * spin) << "the drag turned it by 20 degrees";
    EXPECT_LT(changed_pixels(dragged, waiting), spin / 100) << "it stands still after the drag";
}

// The window shows the camera a script names, once it has rendered a frame:
// "intro", left at the globe's centre, sees nothing of it.
TEST_F(OrbitCameraProgramTest, UseCameraShowsTheNamedCamera)
{
    start_on("local device = dulo.create_device()\n"
             "local function shown(line)\n"
             "  for _ = 1, 3 do dulo.yield() end\n"
             "  print(line) io.stdout:flush()\n"
             "  dulo.wait_on2(device)\n"
             "end\n"
             "shown('main')\n"
             "director.use_camera('intro') shown('intro')\n"
             "director.use_camera('main') shown('main again')\n",
             "main\n");
    const double globe = brightness(shot(), 800, 600, 60);
    x.key(window, XK_space, true);
    x.key(window, XK_space, false);
    ASSERT_TRUE(wait_for_output("intro\n"));
    const double inside = brightness(shot(), 800, 600, 60);
    x.key(window, XK_space, true);
    x.key(window, XK_space, false);
    ASSERT_TRUE(wait_for_output("main again\n"));
    const double again = brightness(shot(), 800, 600, 60);
    x.close(window);
    EXPECT_EQ(finish(), 0);

    EXPECT_GT(globe, 40.0);
    EXPECT_LT(inside, 5.0);
    EXPECT_GT(again, 40.0);
}

} // namespace
