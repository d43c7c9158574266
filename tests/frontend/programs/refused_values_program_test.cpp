// The program given values that it refuses: a megabyte in a name, a setting
// or a rendering option costs a warning line, or an error, of a few hundred
// bytes that names the value's length, however often it comes; and times of
// NaN seconds, after which a task would wait for good, are refused, so the
// program ends when its tasks do.

#include "program_fixture.h"

#include "support/test_support.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const char* const refused_values_main = R"lua(
local long = string.rep("A", 2^20)
for _ = 1, 50 do achievements_lua.trigger_achievement(long) end
achievements_lua.register_achievement(long)
achievements_lua.register_achievement(long .. "\n")
settings.set("scores", long)
settings.set("music", long .. "\n")
ogresettings.setfsaa(long)
pic = dulo.create_widget{"image", "pic", base = "ui/auto/Box_Black", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
for _, call in ipairs{
  function() director.set_fovy(long, 45) end,
  function() toolkit.animate(pic, long, 1, 1, 0, "linear") end,
  function() toolkit.set_tooltip(pic, "tip", 0/0) end,
} do
  print("raised " .. select(2, pcall(call)))
end
for _, call in ipairs{
  function() dulo.move{long, "globe/globe_rootNode"} end,
  function() dulo.animate({long}, 0, 1, 1, 0, "linear") end,
  function() dulo.wait_on2(dulo.create_timer(0/0)) end,
  function() dulo.delay(0/0) end,
} do
  dulo.new_task(function() call() print("not refused") end)
end
)lua";

// The lines of `text` that hold `part`.
std::vector<std::string> lines_with(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

TEST_F(ProgramTest, RefusedValuesCostBoundedLinesAndNaNTimesLeaveNoTaskWaiting)
{
    write_main(refused_values_main);
    // A task left waiting for good would keep the program running.
    EXPECT_EQ(run(), 0);
    const std::string err = err_log();
    const std::string out = out_log();
    EXPECT_LT(err.size(), std::size_t{1} << 20);
    EXPECT_LT(out.size(), std::size_t{1} << 20);
    // A long value keeps its ends, with its length after.
    const std::string megabyte = "\xe2\x80\xa6" + std::string(128, 'A') + " (1048576 bytes)";
    const std::string and_a_line_break = "\xe2\x80\xa6" + std::string(126, 'A') + "\\n (1048577 bytes)";
    const struct {
        const std::string& log;
        const char* line;
        std::size_t count;
        const std::string& length; // empty where the value is short
    } rows[] = {
        {err, "\tAchievement triggered C++ ::: AAAA", 50, megabyte},
        {err, "\tAchievement name past the size limit of the file refused: AAAA", 1, megabyte},
        {err, "\tAchievement name with a line break refused: AAAA", 1, and_a_line_break},
        {err, "\tRefused a value past the size limit of the file for setting: scores: AAAA", 1, megabyte},
        {err, "\tRefused a value with a line break for setting: music: AAAA", 1, and_a_line_break},
        {err, "\tRefused a value past the size limit of the file for option: FSAA: AAAA", 1, megabyte},
        {out, ": No camera called [AAAA", 1, megabyte},
        {out, ": Invalid attribute AAAA", 1, megabyte},
        {err, "Task Error: MoveCall: invalid target name: AAAA", 1, megabyte},
        {err, "Task Error: AnimateCall: invalid type_name: AAAA", 1, megabyte},
        {out, ": toolkit.set_tooltip: delay is not a number: nan", 1, ""},
        {err, "Task Error: CreateTimerCall: seconds is not a number: nan", 1, ""},
        {err, "Task Error: SleepCall: seconds is not a number: nan", 1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const std::vector<std::string> lines = lines_with(row.log, row.line);
        EXPECT_EQ(lines.size(), row.count);
        for (const std::string& line : lines) {
            EXPECT_LT(line.size(), 512u);
            EXPECT_THAT(line, HasSubstr(row.length));
        }
    }
    EXPECT_THAT(out, Not(HasSubstr("not refused")));
}

} // namespace
