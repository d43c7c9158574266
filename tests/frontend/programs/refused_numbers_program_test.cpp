// The program given numbers that the scene cannot take, in every call that
// hands the scene a number: each call refuses them, and the program goes on
// rendering frames and ends normally.

#include "program_fixture.h"

#include "support/test_support.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Module functions are called through pcall, each refusal counted and its
// message printed unless it names the function; system calls run in tasks of
// their own, whose refusals end them with task errors.
const char* const refusing_main = R"lua(
local beyond = {"0/0", "math.huge", "-math.huge", "1e39", "1e308"}
marker = dulo.create_gizmo{sm = "sm", type = "pox", mesh = "globe/marker.mesh",
                           node = "globe/region_latin_america", size = 1, material = "globe/marker"}
pic = dulo.create_widget{"image", "pic", base = "ui/auto/Box_Black", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
local calls = {
  {"director.set_fovy('main', %s)", "director.set_fovy"},
  {"director.animate_fovy('main', %s, 1)", "director.animate_fovy"},
  {"director.animate_fovy('main', 45, %s)", "director.animate_fovy"},
  {"director.animate_fovy('main', 45, 1, %s)", "director.animate_fovy"},
  {"director.set_frustum_offset('main', {%s, 0})", "director.set_frustum_offset"},
  {"director.animate_frustum_offset('main', {0, %s}, 1)", "director.animate_frustum_offset"},
  {"director.animate_frustum_offset('main', {0, 0}, %s)", "director.animate_frustum_offset"},
  {"director.track_target('main', 'globe/globe_rootNode', {%s, 0, 0})", "director.track_target"},
  {"director.set_focal_length('main', %s)", "director.set_focal_length"},
  {"movable.set_position(marker, {x = 0, y = %s, z = 0})", "movable.set_position"},
  {"movable.set_scale(marker, {x = 1, y = 1, z = %s})", "movable.set_scale"},
  {"toolkit.set_position(pic, {0, 0, %s, 0}, {0})", "toolkit.set_position"},
  {"toolkit.set_transparency(pic, %s)", "toolkit.set_transparency"},
  {"toolkit.animate(pic, 'x', %s, 1, 0, 'linear')", "toolkit.animate"},
  {"toolkit.animate(pic, 'alpha', 1, 1, %s, 'linear', 0)", "toolkit.animate"},
  {"devastation.showIce(%s)", "devastation.showIce"},
  {"devastation.showDesert(%s)", "devastation.showDesert"},
  {"devastation.updateParam('showIce', %s)", "devastation.updateParam"},
  {"overlays.updateParam('globe_temp', %s)", "overlays.updateParam"},
  {"sky.twinkleSize(%s)", "sky.twinkleSize"},
}
local refused, calls_made = 0, 0
for _, call in ipairs(calls) do
  for _, number in ipairs(beyond) do
    local source = string.format(call[1], number)
    calls_made = calls_made + 1
    local ok, message = pcall(loadstring(source))
    if not ok and string.find(message, call[2] .. ": ", 1, true) then
      refused = refused + 1
    else
      print("not refused: " .. source .. ": " .. tostring(message))
    end
  end
end
-- Edges that are taken, then frames rendered with them.
director.set_fovy("main", 179.9)
director.set_fovy("main", 0)
movable.set_position(marker, {x = 0, y = 1e31, z = 0})
movable.set_scale(marker, {x = 1e30, y = 0, z = 1})
-- A focal length with which the offset after it would overflow the frustum.
print("tiny focal length " .. tostring(pcall(director.set_focal_length, "main", 1e-38)))
director.set_frustum_offset("main", {0, 1})
for _ = 1, 3 do dulo.yield() end
director.set_frustum_offset("main", {0, 0})
director.set_fovy("main", 45)
movable.set_position(marker, {x = 0, y = 0, z = 0})
movable.set_scale(marker, {x = 1, y = 1, z = 1})
local system_calls = {
  "dulo.animate({'node', 'globe/globe_rootNode', 'x', 'sm'}, 0, %s, 1, 0, 'linear')",
  "dulo.animate({'node', 'globe/globe_rootNode', 'x', 'sm'}, %s, 0, 1, 0, 'linear')",
  "dulo.animate({'node', 'globe/globe_rootNode', 'x', 'sm'}, 0, 10, %s, 0, 'linear')",
  "dulo.animate({'node', 'globe/globe_rootNode', 'x', 'sm'}, 0, 10, 1, %s, 'linear')",
  "dulo.animate({'devastation', 'show', 'Ice'}, 0, %s, 1, 0, 'linear')",
  "dulo.create_gizmo{sm = 'sm', type = 'pox', mesh = 'globe/marker.mesh', node = 'globe/region_europe', "
    .. "size = %s, material = 'globe/marker'}",
  "dulo.create_widget{'image', 'other', base = 'ui/auto/Box_Black', x = {0, 0, 0, %s}, y = {0}}",
}
for _, call in ipairs(system_calls) do
  for _, number in ipairs(beyond) do
    dulo.new_task(loadstring(string.format(call, number) .. " print('not refused')"))
  end
end
-- The tasks run, and end, in the frames that follow.
for _ = 1, 10 do dulo.yield() end
print(string.format("refused %d of %d", refused, calls_made))
)lua";

// Twenty module calls with five numbers each make the 100 pcalls that the script tallies, and
// seven system calls with five numbers each start 35 tasks, each expected to end with one task
// error.
TEST_F(ProgramTest, NumbersTheSceneCannotTakeAreRefusedAndTheProgramRunsOn)
{
    // The script prints its own tally and every call it found not refused, so the checks below
    // read the output log.
    write_main(refusing_main);
    // The task errors of the system calls still leave an exit status of 0: the refusals end tasks,
    // not the program.
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    // A call counts as refused only when pcall fails with a message holding the call's name and a
    // colon, so an error of any other kind keeps the tally below 100.
    EXPECT_THAT(out, HasSubstr("refused 100 of 100\n"));
    // pcall returns false for a focal length of 1e-38, and tostring takes only that first value,
    // so the line reads false.
    EXPECT_THAT(out, HasSubstr("tiny focal length false\n"));
    // This covers both places that print the phrase: the pcall loop's report, and the print that
    // each system-call task reaches only if its call returned.
    EXPECT_THAT(out, Not(HasSubstr("not refused")));
    const std::string err = err_log();
    // 35 is 7 system calls times the five numbers, so each task has exactly one error and no other
    // task fails; the whole log is printed when the count differs.
    EXPECT_EQ(count_of(err, "Task Error: "), 35u) << err;
    // There is one sample per kind of refusal, each showing how its number prints: 1e39 is finite
    // as a double but beyond the largest single-precision float (about 3.4e38), and it prints as
    // 1e+39.
    for (const char* refusal :
         {"Task Error: AnimateCall: end value is not a finite number: nan\n",
          "Task Error: AnimateCall: start value is not a finite number: inf\n",
          "Task Error: AnimateCall: duration is not a finite number: -inf\n",
          "Task Error: AnimateCall: delay is not a finite number: 1e+39\n",
          "Task Error: AnimateCall: end value is not a finite number: 1e+308\n",
          "Task Error: CreateMapThingCall: size is not a finite number: inf\n",
          "Task Error: CreateMapThingCall: size param must be > 0\n",
          "Task Error: CreateWidgetCall: x is not a finite number: -inf\n"})
        EXPECT_THAT(err, HasSubstr(refusal));
    // Refusals stay task errors and Lua errors, and none escapes as an uncaught exception, which
    // is how the scene file's number in the next test ends the program.
    EXPECT_THAT(err, Not(HasSubstr("uncaught")));
}

// A number of the scene file that the scene cannot take ends start-up
// through the crash report, naming where it stands.
TEST_F(ProgramTest, GlobeSceneWithANumberTheSceneCannotTakeEndsStartUpWithACrashReport)
{
    // 1e999 overflows a double, so the y it stands for is infinite.
    write_text(data() / "ogre" / "common" / "100_globe" / "globe" / "globe_test.scene",
               R"(<scene><nodes><node name="n"><position x="1" y="1e999" z="0"/></node></nodes></scene>)");
    write_main("print('main ran')");
    // The scene is read at start-up, before main.lua, so a refused number there ends the program
    // with a nonzero status.
    EXPECT_NE(run(), 0);
    // The report gives the exception's type, then the loader's message naming the element, the
    // attribute and the value as written.
    EXPECT_THAT(err_log(), HasSubstr("uncaught exception (std::runtime_error)\n"
                                     "[SceneLoader] <position> attribute \"y\": \"1e999\" is not a finite number\n"));
    // main.lua never runs, since start-up ends first.
    EXPECT_THAT(out_log(), Not(HasSubstr("main ran")));
}

} // namespace
