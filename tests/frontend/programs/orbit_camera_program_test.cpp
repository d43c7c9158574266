// The orbit camera and the director in the running program: drags through
// the mouse chains and the camera that a script shows, seen on the window.

#include "program_fixture.h"
#include "screen_measures.h"
#include "x_probe.h"

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <utility>

namespace {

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

// A black box of 400 x 300 pixels from (100, 100): presses on it go to the
// toolkit, presses beside it reach the orbit camera. The globe is day all
// round, without clouds or city lights, since the sun never stops and its
// night side would move between the shots.
const std::string box_script = "sky.hideAll() sky.twinkleSize(0)\n"
                               "dulo.create_widget({'image', 'box', base = 'ui/auto/Box_Black', w = 400, h = 300,\n"
                               "                    x = {0, 0, 0, 100}, y = {0, 0, 0, 100}})\n"
                               "for _ = 1, 3 do dulo.yield() end\n"
                               "print('ready') io.stdout:flush()\n"
                               "while true do "
    + std::string(ProgramTest::tick) + " dulo.yield() end\n";

// A press on the box drags nothing: the globe goes on spinning. A press
// beside it starts a drag whose moves turn the globe (while a drag is held
// the globe neither spins nor coasts, so what changes between two of its
// moves is their turn), and the release ends it even over the box: after it
// (it carries no motion, so nothing coasts) the globe stands still while the
// idle countdown runs, and moves turn nothing. The shots are compared only
// where nothing but the drag moves the globe, or where one of them must not
// change at all: how far the globe spins between two shots depends on how
// fast the machine renders.
TEST_F(OrbitCameraProgramTest, PressBesideTheWidgetsDragsTheGlobeUntilTheRelease)
{
    start_on(box_script, "ready\n");
    // Each event in a poll of its own, so that a release carries no motion.
    const auto send = [this](const std::function<void()>& event) {
        event();
        ASSERT_TRUE(settle(x));
    };
    // A drag in two moves: the shots after the first and the second.
    const auto drag = [&](int from_x, int from_y, int to_x, int to_y) {
        send([&] { x.move(window, from_x, from_y); });
        send([&] { x.button(window, from_x, from_y, true); });
        send([&] { x.move(window, (from_x + to_x) / 2, (from_y + to_y) / 2); });
        const XProbe::image halfway = shot();
        send([&] { x.move(window, to_x, to_y); });
        const XProbe::image turned = shot();
        send([&] { x.button(window, to_x, to_y, false); });
        return std::make_pair(halfway, turned);
    };

    drag(300, 250, 450, 250);
    const XProbe::image on_box = shot();
    pause(400);
    ASSERT_TRUE(settle(x));
    const XProbe::image spun = shot();

    const auto [halfway, turned] = drag(1500, 1100, 300, 250);
    const XProbe::image dragged = shot();
    send([&] { x.move(window, 1500, 1100); });
    pause(400);
    ASSERT_TRUE(settle(x));
    const XProbe::image waiting = shot();
    x.close(window);
    EXPECT_EQ(finish(), 0);

    const std::size_t spin = changed_pixels(on_box, spun);
    EXPECT_GT(spin, 1000u) << "the globe spins on after a press on the box";
    EXPECT_GT(changed_pixels(halfway, turned), 1000u) << "the drag turned it";
    EXPECT_LT(changed_pixels(dragged, waiting), spin / 100) << "it stands still after the release";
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
