#include "sched_fixture.h"

#include <memory>

namespace {

// Each way a script gets the results of a call whole, given `many`, which
// returns 1..COUNT: "true" and the results, as `pcall` answers. The system
// call is given them as its arguments and answers as many. The task then
// returns all it got, so that the scheduler's resume meets them too.
constexpr const char* many_results_lua = R"lua(
  local values = {}
  for i = 1, COUNT do values[i] = i end
  local function many() return unpack(values, 1, COUNT) end
  local forms = {
    pcall = function() return pcall(many) end,
    xpcall = function() return xpcall(many, debug.traceback) end,
    resume = function() return coroutine.resume(coroutine.create(many)) end,
    ["resume of a yield"] = function()
      return coroutine.resume(coroutine.create(function() coroutine.yield(many()) end))
    end,
    wrap = function() return true, coroutine.wrap(many)() end,
    ["system call"] = function() return true, dulo.count_to(COUNT, many()) end,
  }
  local function collect(...) return select("#", ...), {...} end
  local count, answer = collect(forms[FORM]())
  local whole = count == COUNT + 1 and answer[1] == true
  for i = 1, COUNT do whole = whole and answer[i + 1] == i end
  ANSWER = whole and "whole" or (count .. " values, the first " .. tostring(answer[1]))
  return unpack(answer, 1, count)
)lua";

} // namespace

// A frame filled with results to its top: a function that called for them
// with LUA_MULTRET (or moved them from a coroutine) has no room left to push
// anything after them, which the sanitizer tree's API check refuses (it
// aborts). Counts on either side of a C function's LUA_MINSTACK slots, and
// near the most that a C function may hold.
TEST_F(SchedTest, CallsAndResumesAnswerManyResultsWhole)
{
    const char* const forms[] = {"pcall", "xpcall", "resume", "resume of a yield", "wrap", "system call"};
    const int counts[] = {LUA_MINSTACK, LUA_MINSTACK + 1, 2 * LUA_MINSTACK, 300, LUAI_MAXCSTACK - 10};
    sched.register_call(std::make_shared<CountingCall>("count_to"));
    lua_State* L = sched.state();
    for (const char* form : forms) {
        for (const int count : counts) {
            errors.clear();
            lua_pushstring(L, form);
            lua_setglobal(L, "FORM");
            lua_pushinteger(L, count);
            lua_setglobal(L, "COUNT");
            start(many_results_lua);
            run();
            EXPECT_THAT(errors, ::testing::IsEmpty()) << form << ' ' << count;
            EXPECT_EQ(text("ANSWER"), "whole") << form << ' ' << count;
        }
    }
}
