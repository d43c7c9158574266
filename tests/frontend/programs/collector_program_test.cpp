// The program's engine functions run script code (the metamethods of the
// tables they read) while the collector goes on collecting: a table whose
// every field makes megabytes of short-lived garbage costs "create_widget"
// the memory it costs when its fields are read from Lua. That code runs
// while its task is served: it cannot resume the task, and it runs whole
// under the task's hook.

#include "program_fixture.h"
#include "support/support_files.h"

#include <cstdio>
#include <string>

namespace {

const std::string garbage_fields_main =
    support_dofile("finalisable.lua") + support_dofile("short_lived_garbage.lua") + R"lua(
local reads = 0
-- An image whose optional fields each make the garbage as they are read.
local reading = setmetatable({"image", "pic", base = "ui/auto/Box_Black", x = {0, 0, 0, 100},
                              y = {0, 0, 0, 100}}, {__index = function() reads = reads + 1 ; garbage() end})
local inside = measure(function() dulo.destroy(dulo.create_widget(reading)) end)
local outside = measure(function() for _ = 1, reads do garbage() end end)
print(string.format("fields read %d, peak %.0f KiB inside create_widget, %.0f KiB from Lua", reads, inside, outside))
)lua";

TEST_F(ProgramTest, GarbageThatAnEngineCallsMetamethodsMakeIsCollectedAsItGoes)
{
    write_main(garbage_fields_main);
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    const std::size_t line = out.find("fields read ");
    ASSERT_NE(line, std::string::npos) << out << err_log();
    int reads = 0;
    double inside = 0, outside = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + line, "fields read %d, peak %lf KiB inside create_widget, %lf KiB from Lua",
                          &reads, &inside, &outside),
              3)
        << out;
    EXPECT_GE(reads, 4);
    EXPECT_LT(outside, 16 * 1024);
    // Held until the call ended, the garbage would come to 4 MiB a field.
    EXPECT_LT(inside, 2 * outside + 1024);
}

// Each optional field read tries to resume the task that is being served,
// from a helper coroutine; the main chunk counts its runs in a global.
const std::string resuming_fields_main = R"lua(
main_runs = (main_runs or 0) + 1
local me = coroutine.running()
local refusals = {}
local reading = setmetatable({"image", "pic", base = "ui/auto/Box_Black", x = {0, 0, 0, 100},
                              y = {0, 0, 0, 100}}, {__index = function()
  local helper = coroutine.wrap(function() return {coroutine.resume(me)} end)
  refusals[#refusals + 1] = helper()[2]
end})
local widget = dulo.create_widget(reading)
print(string.format("widget %s, main runs %d, refusals %d: %s", type(widget), main_runs, #refusals,
                    tostring(refusals[1])))
dulo.destroy(widget)
)lua";

TEST_F(ProgramTest, AMetamethodOfAnEngineCallCannotResumeItsTask)
{
    write_main(resuming_fields_main);
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    EXPECT_THAT(out, ::testing::HasSubstr("widget number, main runs 1, refusals "));
    EXPECT_THAT(out, ::testing::HasSubstr(": cannot resume normal coroutine")) << out << err_log();
}

// Under a count hook of the main task, an optional field read makes 20
// protected calls and leaves finalisers due, which run as the serving of
// create_widget returns; then a task with a count hook of its own fails
// while it is served, reported by the engine (the replaced traceback is not
// run).
const std::string hooked_fields_main = support_dofile("finalisable.lua") + R"lua(
local hooked = 0
debug.sethook(function() hooked = hooked + 1 end, "", 1)
local begun, whole, answered, fired = 0, 0, nil, false
local function finaliser()
  begun = begun + 1
  local t = {1, 2, 3}
  whole = whole + t[3] - 2
end
local reading = setmetatable({"image", "pic", base = "ui/auto/Box_Black", x = {0, 0, 0, 100},
                              y = {0, 0, 0, 100}}, {__index = function()
  if answered then return end
  local before = hooked
  answered = 0
  for i = 1, 20 do
    if select(2, pcall(function() return i end)) == i then answered = answered + 1 end
  end
  for _ = 1, 100 do finalisable(finaliser) end
  collectgarbage("collect")
  fired = hooked > before
end})
local widget = dulo.create_widget(reading)
print(string.format("widget %s, answered %d, finalisers whole %s, hooked %s", type(widget), answered,
                    tostring(begun > 0 and whole == begun), tostring(fired)))
dulo.destroy(widget)
local traceback = debug.traceback
rawset(debug, "traceback", function(...)
  local t = {1, 2, 3}
  return "report " .. t[3] .. "\n" .. traceback(...)
end)
dulo.wait(dulo.new_task(function()
  debug.sethook(function() end, "", 1)
  dulo.describe(987654)
end))
print("main goes on")
)lua";

TEST_F(ProgramTest, ScriptCodeOfAServedTaskRunsWholeUnderItsHook)
{
    write_main(hooked_fields_main);
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    EXPECT_THAT(out, ::testing::HasSubstr("widget number, answered 20, finalisers whole true, hooked true\n"))
        << out << err_log();
    EXPECT_THAT(out, ::testing::HasSubstr("main goes on\n"));
    EXPECT_THAT(err_log(), ::testing::HasSubstr("Unknown handle: 987654\nstack traceback:\n"));
    EXPECT_THAT(err_log(), ::testing::Not(::testing::HasSubstr("report 3")));
}

} // namespace
