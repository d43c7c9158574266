#include "coro/sched_fixture.h"

#include "luaR/boundary.h"
#include "support/read_fields.h"
#include "support/support_files.h"

#include <string>
#include <vector>

namespace {
namespace held {

// An engine list and an engine text that scripts read and replace.
std::vector<std::string> entries;
std::string value;

// Walks the list, one Lua string per entry.
int list(lua_State* L)
{
    lua_newtable(L);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        lua_pushlstring(L, entries[i].data(), entries[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// A table, then the text: the text is read across an allocation.
int text(lua_State* L)
{
    const std::string& current = value;
    lua_createtable(L, 0, 1);
    lua_pushlstring(L, current.data(), current.size());
    lua_setfield(L, -2, "text");
    return 1;
}

// Reads field "key" of argument 1 (a metamethod may run) between reading the
// text and pushing it.
int text_after_field(lua_State* L)
{
    const char* data = value.data();
    const std::size_t size = value.size();
    lua_getfield(L, 1, "key");
    lua_pop(L, 1);
    lua_pushlstring(L, data, size);
    return 1;
}

// fields(t, count): reads t[1] .. t[count], as any engine function reads a
// script's table (its metamethods run inside the call).
int fields(lua_State* L)
{
    read_fields(L, 1, static_cast<int>(luaL_checkinteger(L, 2)));
    return 0;
}

// A Lua error raised inside the call: an xpcall handler runs before it
// unwinds, inside the call.
int fail(lua_State* L)
{
    return luaL_error(L, "failed");
}

// replace(letter, count): the list becomes `count` entries and the text
// `count` bytes, all of `letter`.
int replace(lua_State* L)
{
    const std::string letter = luaL_checkstring(L, 1);
    const auto count = static_cast<std::size_t>(luaL_checkinteger(L, 2));
    entries.assign(count, std::string(64, letter[0]));
    value.assign(count * 64, letter[0]);
    return 0;
}

const luaR::reg functions[] = {
    luaR::reg::of<list>("list"),
    luaR::reg::of<text>("text"),
    luaR::reg::of<text_after_field>("text_after_field"),
    luaR::reg::of<fields>("fields"),
    luaR::reg::of<fail>("fail"),
    luaR::reg::of<replace>("replace"),
};

} // namespace held

// A finaliser armed for every collection, which here is every allocation:
// its `armed`-th run replaces the list and the text, each time with another
// letter and a greater count; `changes` counts those runs.
const char* const armed_finaliser = R"(
    changes = 0
    local function arm()
      finalisable(function()
        arm()
        if armed and armed > 1 then
          armed = armed - 1
        elseif armed then
          armed = false
          changes = changes + 1
          held.replace(string.char(66 + changes % 20), 40 + 13 * changes)
        end
      end)
    end
    collectgarbage("setpause", 0); collectgarbage("setstepmul", 1000000); collectgarbage("collect")
    arm()
    -- Whether every entry of a list is the same, and a text is one letter
    -- repeated in whole entries.
    function one_letter(list)
      for i = 2, #list do if list[i] ~= list[1] then return false end end
      return #list > 0
    end
    -- A table whose every field runs a full collection.
    collecting = setmetatable({}, {__index = function() collectgarbage("collect") end})
    function one_text(text)
      return #text % 64 == 0 and text == string.rep(text:sub(1, 1), #text)
    end
)";

class DeferredFinalisersTest : public SchedTest {
protected:
    DeferredFinalisersTest()
    {
        held::entries.assign(40, std::string(64, 'A'));
        held::value.assign(40 * 64, 'A');
        luaR::open_module(sched.state(), "held", held::functions);
        start(armed_finaliser);
        run();
    }
    ~DeferredFinalisersTest() override
    {
        held::entries.clear();
        held::value.clear();
    }
};

} // namespace

// Each engine function reads the list or the text across allocations that
// run the finaliser (its first, second or third); what it answers was true
// before or after the change, never a mix nor freed bytes.
TEST_F(DeferredFinalisersTest, AFinaliserChangesNothingAnEngineCallIsReading)
{
    struct Case {
        const char* name;
        const char* call;
    };
    const Case cases[] = {
        {"a list walked", "one_letter(held.list())"},
        {"a text pushed after a table", "one_text(held.text().text)"},
        {"a text pushed after a metamethod collects",
         "one_text(held.text_after_field(collecting))"},
    };
    for (const Case& c : cases) {
        errors.clear();
        start(std::string("held.replace('A', 40) ; changes = 0 ; ok = true ;"
                          " for round = 1, 12 do armed = 1 + round % 3 ; ok = ok and ") +
              c.call + " end");
        run();
        EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(text("ok"), "true") << c.name;
        EXPECT_GE(number("changes"), 3) << c.name;
    }
}

// The collector keeps its pace around engine calls: one that a script stopped
// stays stopped through them (no finaliser runs, the garbage stays) until the
// script restarts it, and garbage made only inside engine calls is collected.
TEST_F(DeferredFinalisersTest, TheCollectorKeepsTheScriptsPaceAcrossEngineCalls)
{
    start(R"(
        collectgarbage("collect") ; changes = 0
        collectgarbage("stop")
        local before = collectgarbage("count")
        armed = 1
        for i = 1, 200 do local t = held.list() ; local s = {} end
        stopped_changes = changes
        kept = collectgarbage("count") - before
        collectgarbage("restart")
        for i = 1, 200 do local t = {} end
        restarted_changes = changes

        collectgarbage("setpause", 200) ; collectgarbage("setstepmul", 200) ; collectgarbage("collect")
        local base = collectgarbage("count")
        peak = 0
        for i = 1, 20000 do
          held.list()
          if i % 100 == 0 then peak = math.max(peak, collectgarbage("count") - base) end
        end
    )");
    run();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(number("stopped_changes"), 0);
    EXPECT_GT(number("kept"), 150); // KiB: 200 tables of 40 entries
    EXPECT_EQ(number("restarted_changes"), 1);
    EXPECT_LT(number("peak"), 1024); // KiB; 20000 lists would be some 80 MiB
}

// Engine calls leave the collector's pace as the script set it: a loop of
// calls that each make a list runs about as many collection cycles as the
// same loop making the lists in Lua, not one cycle after another.
TEST_F(DeferredFinalisersTest, EngineCallsLeaveTheCollectorsPaceAsItWas)
{
    start(R"(
        collectgarbage("setpause", 200) ; collectgarbage("setstepmul", 200) ; collectgarbage("collect")
        cycles = 0
        local function count()
          finalisable(function() cycles = cycles + 1 ; count() end)
        end
        count()
        local entry = string.rep("A", 64)
        local function lua_list()
          local t = {}
          for i = 1, 40 do t[i] = entry end
          return t
        end
        for i = 1, 20000 do local t = lua_list() end
        lua_cycles = cycles ; cycles = 0
        for i = 1, 20000 do local t = held.list() end
        engine_cycles = cycles
    )");
    run();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    EXPECT_GT(number("lua_cycles"), 0);
    EXPECT_LE(number("engine_cycles"), 2 * number("lua_cycles") + 2) << number("lua_cycles");
}

// Script code that an engine call runs (a metamethod of a table it reads, the
// handler of an error it raises) makes garbage that the collector collects as
// it goes, while finalisers wait: the memory it holds at its peak is what the
// same code holds run from Lua, not the sum of all it made (some 64 MiB).
TEST_F(DeferredFinalisersTest, ScriptCodeAnEngineCallRunsCostsTheMemoryItCostsOutside)
{
    start(support_dofile("short_lived_garbage.lua") + R"(
        collectgarbage("setpause", 200) ; collectgarbage("setstepmul", 200)
        local function sixteen() for _ = 1, 16 do garbage() end end
        -- Each field read leaves a finaliser to fall due.
        local finalised, seen = 0, 0
        local reading = setmetatable({}, {__index = function()
          seen = math.max(seen, finalised)
          finalisable(function() finalised = finalised + 1 end)
          garbage()
        end})
        outside = measure(sixteen)
        metamethod = measure(function() held.fields(reading, 16) end)
        collectgarbage("collect")
        finalised_during, finalised_after = seen, finalised
        plain_error = measure(function() xpcall(function() error("failed") end, sixteen) end)
        raised = measure(function() xpcall(held.fail, sixteen) end)
    )");
    run();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    const double outside = number("outside");
    EXPECT_LT(outside, 16 * 1024); // KiB
    for (const char* inside : {"metamethod", "plain_error", "raised"})
        EXPECT_LT(number(inside), 2 * outside + 1024) << inside << " against " << outside;
    EXPECT_EQ(number("finalised_during"), 0);
    EXPECT_EQ(number("finalised_after"), 16);
}

namespace {
namespace counted {

// The number of calls of `count` (a finaliser's engine call), read after the
// state is closed.
int calls = 0;

int count(lua_State*)
{
    ++calls;
    return 0;
}

const luaR::reg functions[] = {luaR::reg::of<count>("count")};

} // namespace counted

// Finalisers put off in numbers, each calling the engine: `put_off(n, gc)`
// leaves n finalisers running `gc` waiting (they fall due in the handler of
// an engine function's error, so they wait for the next engine function to
// return); `depth()` is the depth of the Lua stack where it is called.
const char* const put_off_lua = R"(
    function depth()
      local d = 1
      while debug.getinfo(d, "l") do d = d + 1 end
      return d
    end
    function put_off(n, gc)
      xpcall(held.fail, function()
        for _ = 1, n do finalisable(gc) end
        collectgarbage("collect")
      end)
    end
)";

class PutOffFinalisersTest : public SchedTest {
protected:
    PutOffFinalisersTest()
    {
        counted::calls = 0;
        luaR::open_module(sched.state(), "held", held::functions);
        luaR::open_module(sched.state(), "counted", counted::functions);
        start(put_off_lua);
        run();
    }

    void run_script(const std::string& source)
    {
        start(source);
        run();
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }
};

} // namespace

// Finalisers that call the engine run one after another as the engine call
// under way returns, never one inside another's engine call: the stack stays
// as deep as one finaliser needs, every one runs once, and plain code after
// them has the whole stack.
TEST_F(PutOffFinalisersTest, RunOneAfterAnotherWhateverTheyCall)
{
    struct Case {
        const char* name;
        const char* make; // makes `made` finalisers that run `gc`
    };
    const Case cases[] = {
        {"a thousand put off in an error handler", "put_off(1000, gc) ; made = 1000 ; held.list()"},
        {"one to four made before each of 20000 engine calls",
         "for i = 1, 20000 do"
         "  for _ = 0, i % 4 do finalisable(gc) ; made = made + 1 end"
         "  held.list()"
         " end"},
    };
    for (const Case& c : cases) {
        errors.clear();
        run_script(std::string("ran, made, deepest = 0, 0, 0"
                               " function gc() ran = ran + 1 ; deepest = math.max(deepest, depth()) ; counted.count() end ") +
                   c.make +
                   " collectgarbage('collect') ; collectgarbage('collect')"
                   " local t = {} ; for i = 1, 100000 do t[i % 100] = {i} end");
        EXPECT_EQ(number("ran"), number("made")) << c.name;
        EXPECT_LT(number("deepest"), 10) << c.name;
    }
}

// A finaliser's error reaches the engine call whose return ran it; the ones
// after it wait for the next, and each runs once.
TEST_F(PutOffFinalisersTest, AnErrorLeavesTheRestForLater)
{
    run_script(R"(
        ran = 0
        put_off(100, function() ran = ran + 1 ; if ran == 10 then error("tenth") end end)
        local ok, message = pcall(held.list)
        first_ok, first_message, first_ran = ok, message, ran
        held.list()
        collectgarbage("collect")
    )");
    EXPECT_EQ(text("first_ok"), "false");
    EXPECT_THAT(text("first_message"), ::testing::HasSubstr("tenth"));
    EXPECT_EQ(number("first_ran"), 10);
    EXPECT_EQ(number("ran"), 100);
}

// Finalisers still waiting when the script ends run as the state closes.
TEST_F(PutOffFinalisersTest, EveryOneRunsByTheClose)
{
    run_script("collectgarbage('stop') ; put_off(1000, counted.count)");
    EXPECT_EQ(counted::calls, 0);
    sched.close();
    EXPECT_EQ(counted::calls, 1000);
}

// collectgarbage("step") answers true only when a step finished a cycle: a
// step that runs the finalisers put off has not, and the garbage made before
// the steps is gone once it answers true.
TEST_F(PutOffFinalisersTest, StepAnswersTrueOnlyAtTheEndOfACycle)
{
    run_script(R"(
        collectgarbage("collect")
        local finalised = false
        put_off(1, function() finalised = true end)
        collectgarbage("stop")
        local base = collectgarbage("count")
        do local t = {} ; for i = 1, 5000 do t[i] = string.rep("x", 1000) .. i end end
        made = collectgarbage("count") - base
        steps = 0
        repeat steps = steps + 1 until collectgarbage("step", 0) or steps == 100000
        left = collectgarbage("count") - base
        was_finalised = finalised
    )");
    EXPECT_GT(number("made"), 5000); // KiB
    EXPECT_GT(number("steps"), 1);
    EXPECT_LT(number("left"), 512) << "of " << number("made") << " KiB after " << number("steps") << " steps";
    EXPECT_EQ(text("was_finalised"), "true");
}

// Garbage with finalisers made inside an engine call waits, with all it
// holds, until the call returns; the collector's pace counts it, so that the
// cycles meanwhile do not follow one another over the waiting garbage. What
// the cycles mark, reckoned as the memory in use at each cycle's end (a weak
// table shows the end), stays within a small multiple of what the same code
// costs run from Lua, where the garbage goes as it is made.
TEST_F(PutOffFinalisersTest, GarbageThatWaitsKeepsTheCollectorsPace)
{
    run_script(R"(
        collectgarbage("setpause", 200) ; collectgarbage("setstepmul", 200) ; collectgarbage("collect")
        local marked, sentinel = 0, setmetatable({{}}, {__mode = "v"})
        local function make()
          local block = {}
          for i = 1, 4096 do block[i] = i end
          finalisable(function() local _ = block end)
          if not sentinel[1] then marked = marked + collectgarbage("count") ; sentinel[1] = {} end
        end
        for _ = 1, 1000 do make() end
        lua_marked = marked ; marked = 0
        collectgarbage("collect")
        held.fields(setmetatable({}, {__index = make}), 1000)
        engine_marked = marked
    )");
    EXPECT_GT(number("lua_marked"), 0);
    EXPECT_LE(number("engine_marked"), 4 * number("lua_marked")) << number("lua_marked");
}

// A finaliser put off may run while the collector marks, its userdata held
// by a table already marked (script code found it again as a weak key):
// it stays alive as long as the table holds it. Each round runs the
// finaliser at another point of the cycle.
TEST_F(PutOffFinalisersTest, AFinalisedUserdataAMarkedTableHoldsStaysAlive)
{
    run_script(R"(
        collectgarbage("setpause", 200)
        alive = 0
        for steps = 0, 300, 3 do
          local weak, holder = setmetatable({}, {__mode = "k"}), {}
          do local p = newproxy(true) ; getmetatable(p).__gc = function() end ; weak[p] = true end
          held.fields(setmetatable({}, {__index = function()
            collectgarbage("collect") ; holder[1] = next(weak)
            collectgarbage("setstepmul", 1)
            for _ = 1, steps do collectgarbage("step", 0) end
          end}), 1)
          collectgarbage("setstepmul", 200)
          for _ = 1, 200 do local _ = {} ; collectgarbage("step", 0) end
          collectgarbage("collect")
          if type(holder[1]) == "userdata" and getmetatable(holder[1]) then alive = alive + 1 end
        end
    )");
    EXPECT_EQ(number("alive"), 101);
}

// A finaliser's own full collection runs no other finaliser (they run one
// after another, never inside one another) and leaves those due waiting;
// the collection that ran it runs them before it returns, each once.
TEST_F(PutOffFinalisersTest, ACollectionRunsThoseAFinalisersOwnLeftWaiting)
{
    run_script(R"(
        collectgarbage("collect") ; collectgarbage("stop")
        local runs = {}
        for id = 1, 10 do
          finalisable(function()
            runs[id] = (runs[id] or 0) + 1
            collectgarbage("collect")
          end)
        end
        collectgarbage("collect")
        once = 0
        for id = 1, 10 do if runs[id] == 1 then once = once + 1 end end
    )");
    EXPECT_EQ(number("once"), 10);
}

// A finaliser gives a new metatable, with a finaliser of its own, to another
// userdata that waits for its finaliser, which then runs once: where the
// two run between cycles (put off, they run in the pause) as where they run
// in a cycle's finalising phase. No userdata waiting is marked black there,
// which the write barrier holds (Lua's assertions, on in the sanitizer
// tree).
TEST_F(PutOffFinalisersTest, AFinaliserGivesAnotherWaitingANewFinaliser)
{
    for (const char* collect : {"xpcall(held.fail, function() make() ; collectgarbage('collect') end) ; held.list()",
                                "make() ; collectgarbage('collect')"}) {
        run_script(std::string(R"(
            collectgarbage("collect")
            ran = 0
            local function make()
              local waiting = newproxy(true)
              getmetatable(waiting).__gc = function() end
              finalisable(function()
                debug.setmetatable(waiting, {__gc = function() ran = ran + 1 end})
              end)
            end
            )") + collect + R"(
            collectgarbage("collect")
        )");
        EXPECT_EQ(number("ran"), 1) << collect;
    }
}

// The state closes part-way through a cycle (marking or sweeping) while its
// finalisers run the collector: every finaliser runs once, its collection
// ends, and the close ends. The rounds stop the cycle at points spread over
// its length, which the script measures in steps; the close's first
// finaliser collects while 2,000 others wait, so that a close part-way
// through their sweep falls in several rounds. A collection that runs out
// of steps (a sweep that never ends) stops the test before a full one,
// which would never return. The last collection ends only the cycle under
// way, then gives every proxy still waiting a new environment: the close
// took those the sweep had not reached, and none of them may be left
// marked black in the pause, where the write barrier holds that none is
// (Lua's assertions, on in the sanitizer tree).
TEST_F(PutOffFinalisersTest, TheCloseFinishesWhereverTheCycleStands)
{
    const int proxies = 2000;
    const int rounds = 50;
    for (const char* collect : {"local c, r = 0, 0"
                                " while c < 2 and r < 10 * period do"
                                "   r = r + 1 ; if collectgarbage('step', 0) then c = c + 1 end"
                                " end"
                                " if c < 2 then return end",
                                "collectgarbage('collect')",
                                "local ended, r = false, 0"
                                " repeat r = r + 1 ; ended = collectgarbage('step', 0) until ended or r == 10 * period"
                                " if not ended then return end"
                                " local env = {}"
                                " for i = 1, proxies do debug.setfenv(keep[i], env) end"}) {
        for (int round = 0; round < rounds; ++round) {
            Coro::Sched closing;
            counted::calls = 0;
            luaR::open_module(closing.state(), "counted", counted::functions);
            closing.new_task("local round, rounds, proxies = " + std::to_string(round) + ", " +
                                 std::to_string(rounds) + ", " + std::to_string(proxies) + R"(
                local first = true
                local base = newproxy(true) -- its metatable is every proxy's
                getmetatable(base).__gc = function(proxy)
                  if proxy == base then return end
                  if first then
                    first = false
                    )" + collect + R"(
                  end
                  counted.count()
                end
                keep = {}
                for i = 1, proxies do keep[i] = newproxy(base) end
                collectgarbage("collect") ; collectgarbage("setstepmul", 1)
                period = 1
                while not collectgarbage("step", 0) do period = period + 1 end
                for _ = 1, math.floor(period * round / rounds) do collectgarbage("step", 0) end
            )",
                             "closing");
            while (closing.iter() != 0) {
            }
            closing.close();
            ASSERT_EQ(counted::calls, proxies) << collect << "\nround " << round << " of " << rounds;
        }
    }
}
