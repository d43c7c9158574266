// The program loading the globe scene at start-up, on the test command's Xvfb.

#include "program_fixture.h"
#include "screen_measures.h"
#include "x_probe.h"

#include "support/test_support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The pixels of a rectangle that are clearly blue.
std::size_t sea_pixels(const XProbe::image& shot, int left, int top, int width, int height)
{
    std::size_t count = 0;
    for (int row = top; row < top + height; ++row) {
        for (int column = left; column < left + width; ++column) {
            const std::uint32_t pixel = shot.pixels[std::size_t(row) * std::size_t(shot.width) + std::size_t(column)];
            if ((pixel & 0xff) > ((pixel >> 16) & 0xff) + 40)
                ++count;
        }
    }
    return count;
}

TEST_F(ProgramTest, GlobeSceneLoadsBeforeMainRuns)
{
    write_main("print('main ran')");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("[SceneLoader] Finished scene parsing. \nmain ran\n"));
}

TEST_F(ProgramTest, GlobeSceneThatCannotBeParsedEndsStartUpWithACrashReport)
{
    write_text(data() / "ogre" / "common" / "100_globe" / "globe" / "globe_test.scene", "");
    write_main("print('main ran')");
    EXPECT_NE(run(), 0);
    EXPECT_THAT(err_log(), HasSubstr("uncaught exception (std::runtime_error)\n"
                                     "[SceneLoader] The TiXmlDocument reported an error\n"));
    EXPECT_THAT(out_log(), Not(HasSubstr("main ran")));
}

// The equator camera's view of the globe, lit by the sun at a time of day
// that lights it from the left: the middle of the window shows the globe
// against the dark sky in the corners, and the row through the middle runs
// from day on the left into night on the right.
TEST_F(ProgramTest, ShowsTheGlobeLitFromOneSide)
{
    write_main("sky.setTime(0.8)\n"
               "for _ = 1, 3 do dulo.yield() end\n"
               "print('shown') io.stdout:flush()\n"
               "while true do dulo.yield() end\n");
    XProbe x;
    const unsigned long window = start_window(x, "shown\n");
    ASSERT_NE(window, 0u);
    const XProbe::image shot = x.capture(window, 0, 0, 1600, 1200);
    x.close(window);
    EXPECT_EQ(finish(), 0);
    ASSERT_EQ(shot.width, 1600);
    ASSERT_EQ(shot.height, 1200);

    const double middle = brightness(shot, 800, 600, 60);
    double corners = 0;
    for (const auto& [cx, cy] : {std::pair{40, 40}, {1560, 40}, {40, 1160}, {1560, 1160}})
        corners = std::max(corners, brightness(shot, cx, cy, 60));
    EXPECT_GT(middle, 40.0);
    EXPECT_GT(middle, corners + 30.0);

    // Broad squares left and right of the middle on the globe, so that land,
    // sea and clouds average out and the light remains.
    const double day = brightness(shot, 500, 600, 200);
    const double night = brightness(shot, 1100, 600, 200);
    EXPECT_GT(day, 2.0 * night);
    EXPECT_GT(day, night + 40.0);
    // Its maps, not a plain shaded ball: sea on the day side.
    EXPECT_GT(sea_pixels(shot, 400, 400, 300, 400), 2000u);
}

// The globe's shader switches on the demo materials: every function of both
// tables finds its constants, and what a script writes reads back.
TEST_F(ProgramTest, ScriptsSwitchTheGlobesShadersWithoutAWord)
{
    write_main("devastation.showIce(0.5)\n"
               "devastation.showDesert(0.25)\n"
               "devastation.showAll()\n"
               "devastation.hideAll()\n"
               "devastation.updateParam('showDanger', 1)\n"
               "overlays.globeTemperature(0.5)\n"
               "overlays.showTemperature(true)\n"
               "overlays.showPopulation(true)\n"
               "overlays.showDanger(false)\n"
               "overlays.hide()\n"
               "overlays.updateParam('twinkleSize', 0.5)\n"
               "devastation.showIce(0.75)\n"
               "print('read ' .. devastation.getParam('showIce') .. ' ' .. devastation.getParam('globe_temp'))\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("read 0.75 0.5\n"));
    EXPECT_THAT(err_log(), Not(HasSubstr("Task Error")));
    EXPECT_THAT(err_log(), Not(HasSubstr("(getGpuParams)")));
    EXPECT_THAT(err_log(), Not(HasSubstr("(getParam)")));
}

// A data folder without the atmosphere material of the starting switches:
// the frame step's cloud drift finds nothing to write and says so once in
// the run, and the scripts run to their end.
TEST_F(ProgramTest, AMissingAtmosphereMaterialIsReportedOnceAndTheProgramGoesOn)
{
    const auto materials = data() / "ogre" / "common" / "100_globe" / "globe" / "atmosphere.material";
    std::string text = read_text(materials);
    for (const std::string name : {"material globe/atmosphere\n", ": globe/atmosphere\n"}) {
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            text.insert(at + name.size() - 1, "_base");
    }
    write_text(materials, text);
    write_main("for _ = 1, 10 do dulo.yield() end\n"
               "print('ran to the end')\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("ran to the end\n"));
    const std::string errors = err_log();
    EXPECT_THAT(errors, Not(HasSubstr("Task Error")));
    EXPECT_EQ(count_of(errors, "globe/atmosphere material"), 1u) << errors;
}

} // namespace
