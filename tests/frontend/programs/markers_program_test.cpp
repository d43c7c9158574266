// The globe markers' place in the running program: the `utils` and
// `movable` modules that scripts see at start, presses that pass the
// markers' stage of the mouse chains on their way to the orbit camera, and
// the markers that scripts make.

#include "program_fixture.h"
#include "screen_measures.h"
#include "x_probe.h"

#include <gmock/gmock.h>

#include <string>

using ::testing::HasSubstr;

namespace {

// `utils` over the globe scene's nodes and tags, `movable` with the button up.
TEST_F(ProgramTest, ScriptsSeeUtilsAndMovableAtStart)
{
    write_main("print(type(utils), type(movable), type(movable.describe), type(utils.warning))\n"
               "print(table.concat(utils.tagged_nodes('', {'region_camera'}), ','))\n"
               "print(table.concat(utils.tagged_nodes('europe', {'region'}), ','))\n"
               "print(movable.get_mouse_down())\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("table\ttable\tfunction\tfunction\n"
                                     "globe/rcam_lamNode,globe/rcam_japNode,globe/rcam_eurNode\n"
                                     "globe/region_europe\n"
                                     "false\n"));
}

// A press on the empty space beside the globe reaches the markers, which
// take it (the button is down for scripts), and goes on to the orbit camera:
// the move drags the globe, which stands still after the release while the
// idle countdown runs, where it spun before. The globe is day all round,
// without clouds or city lights, since the sun never stops and its night
// side would move between the shots.
TEST_F(ProgramTest, PressBesideTheGlobePassesTheMarkersAndDrags)
{
    write_main("sky.hideAll() sky.twinkleSize(0)\n"
               "local last\n"
               "for _ = 1, 3 do dulo.yield() end\n"
               "print('ready') io.stdout:flush()\n"
               "while true do\n"
               "  local down = movable.get_mouse_down()\n"
               "  if down ~= last then print('down', down) io.stdout:flush() last = down end\n"
               "  " + std::string(tick) + " dulo.yield()\n"
               "end\n");
    XProbe x;
    const unsigned long window = start_window(x, "ready\n");
    ASSERT_NE(window, 0u);
    const auto shot = [&] { return x.capture(window, 0, 0, 1600, 1200); };
    const XProbe::image first = shot();
    pause(400);
    ASSERT_TRUE(settle(x));
    const XProbe::image spun = shot();

    // Each event in a poll of its own, so that the release carries no motion.
    x.move(window, 1500, 1100);
    ASSERT_TRUE(settle(x));
    x.button(window, 1500, 1100, true);
    EXPECT_TRUE(wait_for_output("down\ttrue\n"));
    x.move(window, 1300, 1000);
    ASSERT_TRUE(settle(x));
    x.button(window, 1300, 1000, false);
    EXPECT_TRUE(wait_for_output("down\tfalse\n"));
    ASSERT_TRUE(settle(x));
    const XProbe::image dragged = shot();
    pause(400);
    ASSERT_TRUE(settle(x));
    const XProbe::image waiting = shot();
    x.close(window);
    EXPECT_EQ(finish(), 0);

    const std::size_t spin = changed_pixels(first, spun);
    EXPECT_GT(spin, 1000u) << "the globe spins before the press";
    EXPECT_LT(changed_pixels(dragged, waiting), spin / 100) << "it stands still after the drag";
    std::string downs = out_log();
    for (std::size_t at; (at = downs.find("tick\n")) != std::string::npos;)
        downs.erase(at, 5);
    EXPECT_THAT(downs, HasSubstr("down\tfalse\ndown\ttrue\ndown\tfalse\n"));
}

// A marker of the demo's mesh and material on Latin America, with camera
// "main" on the region camera's node straight above it: the pointer's move
// to the middle of the window wakes the task waiting on it with "entered".
TEST_F(ProgramTest, AMoveOntoAScriptMarkerWakesItsTask)
{
    write_main("director.warp_to_node('main', 'globe/rcam_lamNode')\n"
               "local m = dulo.create_gizmo{sm = 'sm', type = 'pox', mesh = 'globe/marker.mesh',\n"
               "                            node = 'globe/region_latin_america', size = 1, material = 'globe/marker'}\n"
               "for _ = 1, 3 do dulo.yield() end\n"
               "print('ready') io.stdout:flush()\n"
               "local event = dulo.wait_on2(m)[1]\n"
               "print(event.handle == m, event.signal) io.stdout:flush()\n");
    XProbe x;
    const unsigned long window = start_window(x, "ready\n");
    ASSERT_NE(window, 0u);
    x.move(window, 800, 600);
    EXPECT_TRUE(wait_for_output("true\tentered\n"));
    EXPECT_EQ(finish(), 0);
}

} // namespace
