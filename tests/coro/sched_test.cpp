#include "failing_finaliser.h"
#include "sched_fixture.h"

#include "os/paths.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

TEST_F(SchedTest, PassWithNoTasksTicksAndReturnsZero)
{
    int ticks = 0;
    sched.signal_tick.connect([&ticks] { ++ticks; });
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedTest, TasksTakeIdsInOrderAndStartInTheNextPassWithoutArguments)
{
    Coro::Task::next_id = 0;
    EXPECT_EQ(start("first_args = select('#', ...)"), 0u);
    EXPECT_EQ(start("passes = 0; dulo.new_task(function() child_ran = passes end)"
                    " ; passes = 1 ; dulo.yield() ; passes = 2 ; dulo.yield()"),
              1u);
    EXPECT_EQ(sched.iter(), 2u); // task 0 ended; task 1 made task 2 and yielded
    EXPECT_EQ(number("first_args"), 0);
    EXPECT_TRUE(text("child_ran") == "<nil>");
    sched.iter();
    EXPECT_EQ(number("child_ran"), 1); // ran in the pass after the one that made it
    run();
    EXPECT_THAT(exits, ElementsAre(0u, 2u, 1u));
}

TEST_F(SchedTest, FailuresAreReportedWithTheirMessage)
{
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"error('plain', 0)", "plain"},
        {"error(42, 0)", "42"},
        {"error(42)", "[string \"test\"]:1: 42"},
        // An error object that is no text is named by its type; only an
        // engine exception escaping into Lua has no error object at all.
        {"error({})", "(error object is a table value)"},
        {"error(nil)", "(error object is a nil value)"},
        {"error(true)", "(error object is a boolean value)"},
        {"engine_throws('text')", "[no error message; C++ exception thrown?]"},
    };
    lua_pushcfunction(sched.state(), [](lua_State*) -> int { throw std::runtime_error("escaped"); });
    lua_setglobal(sched.state(), "engine_throws");
    for (const Case& c : cases) {
        errors.clear();
        start(c.source);
        run();
        EXPECT_THAT(errors, ElementsAre(c.message)) << c.source;
    }
}

TEST_F(SchedTest, ErrorComesBeforeExitAndBothStillFindTheTask)
{
    std::vector<std::string> order;
    const std::uint32_t id = start("error('x')");
    sched.signal_error.connect([&](std::string_view, lua_State*) {
        order.push_back("error");
        EXPECT_NO_THROW(sched.get_task(id));
    });
    sched.signal_exit.connect([&](std::shared_ptr<Coro::Task>) {
        order.push_back("exit");
        EXPECT_NO_THROW(sched.get_task(id));
    });
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_THAT(order, ElementsAre("error", "exit"));
    EXPECT_THROW(sched.get_task(id), std::runtime_error);
}

TEST_F(SchedTest, UnknownTaskIsNamedInTheError)
{
    try {
        sched.get_task(5);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown task: 5");
    }
}

TEST_F(SchedTest, RefusedTasksLeaveNothingBehind)
{
    lua_State* L = sched.state();
    lua_pushnumber(L, 5);
    try {
        sched.new_task(L);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tried to create a task from a number");
    }
    lua_settop(L, 0);
    try {
        sched.new_task(L);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tried to create a task from a no value");
    }
    try {
        sched.new_task("x = = 1", "broken");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[string \"broken\"]:1: unexpected symbol near '='");
    }
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(sched.iter(), 0u);
}

TEST_F(SchedTest, IdCollisionAfterWrapIsRefusedOnce)
{
    Coro::Task::next_id = 4294967295u;
    const std::uint32_t last = start("dulo.yield()");
    EXPECT_EQ(last, 4294967295u);
    Coro::Task::next_id = last;
    try {
        start("x = 1");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task id overflow");
    }
    EXPECT_EQ(start("x = 1"), 0u); // the counter wrapped past the used-up id
}

TEST_F(SchedTest, EntryOfAnEndedTaskIsSkipped)
{
    const std::uint32_t id = start("runs = (runs or 0) + 1");
    std::shared_ptr<Coro::Task> held = sched.get_task(id);
    sched.schedule(held); // queued twice; it ends at its first entry
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(number("runs"), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SchedTest, GlobalsAndModuleSearchAreSetUp)
{
    EXPECT_EQ(text("package_version"), "1.0.2");
    start("loaders = #package.loaders; search_path = package.path");
    run();
    EXPECT_EQ(number("loaders"), 3);
    EXPECT_EQ(text("search_path"), (os::paths::pkgdatadir() / "modules" / "?.lua").string());
}

TEST_F(SchedTest, ModuleOpenerKeepsGlobalsButNotItsStack)
{
    lua_State* L = sched.state();
    const int height = lua_gettop(L);
    sched.register_module([](lua_State* S) {
        lua_pushnumber(S, 1);
        lua_pushnumber(S, 2);
        lua_setglobal(S, "opened");
    });
    EXPECT_EQ(lua_gettop(L), height);
    EXPECT_EQ(number("opened"), 2);

    EXPECT_THROW(sched.register_module([](lua_State* S) {
        lua_pushnumber(S, 1);
        throw std::runtime_error("opener failed");
    }), std::runtime_error);
    EXPECT_EQ(lua_gettop(L), height);
    EXPECT_THROW(sched.register_module(std::function<void(lua_State*)>()), std::bad_function_call);
}

// A script's finaliser that fails while the scheduler works on a thread that
// is not running fails no more than that work. It never runs while the work
// reads: the request of a task that has yielded (the text of a call named by
// a number) is read whole, and the task fails for the request alone. It runs
// at the step the work takes once done: a task started from outside any task
// (the console), whose chunk allocates more than a KiB, is refused with the
// finaliser's error.
TEST_F(SchedTest, FinaliserFailingOutsideAResumeFailsOnlyWhatItInterrupted)
{
    start(failing_finaliser_lua() + "trap(coroutine.running()) coroutine.yield(5)");
    run();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "illegal instruction '5'");

    start("trap(nil)");
    run();
    try {
        start("started = '" + std::string(2048, 'x') + "'");
        ADD_FAILURE() << "the task was started";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("finaliser failed"));
    }
    start("went_on = true");
    run();
    EXPECT_EQ(text("went_on"), "true");
}

namespace {

// A call that parks its caller here and then fails, as a call does whose
// script finaliser raises once the call has parked it.
class ParkThenFail : public Coro::SystemCall, public Coro::Parking {
public:
    ParkThenFail() : SystemCall("park_then_fail") {}
    void registered() override { sched->add_parking(*this); }
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck&) override
    {
        parked.push_back(task);
        throw std::runtime_error("failed after parking");
    }
    bool release(const std::shared_ptr<Coro::Task>& task) override
    {
        const auto found = std::find_if(parked.begin(), parked.end(), [&task](const auto& entry) {
            return entry.lock() == task;
        });
        if (found == parked.end())
            return false;
        parked.erase(found);
        return true;
    }
    std::vector<std::weak_ptr<Coro::Task>> parked;
};

} // namespace

// A task that fails in a call that has already parked it is taken out of
// its parking place before the failure is reported: nothing is left there
// to wake a task that has ended.
TEST_F(SchedTest, FailedTaskIsParkedNowhere)
{
    const auto call = std::make_shared<ParkThenFail>();
    sched.register_call(call);
    std::size_t parked_at_error = 0;
    sched.signal_error.connect([&](std::string_view, lua_State*) { parked_at_error = call->parked.size(); });
    start("dulo.park_then_fail() ; reached = true");
    start("dulo.yield() ; dulo.park_then_fail()");
    run();
    EXPECT_THAT(errors, ElementsAre("failed after parking", "failed after parking"));
    EXPECT_EQ(parked_at_error, 0u);
    EXPECT_TRUE(call->parked.empty());
    EXPECT_EQ(text("reached"), "<nil>");
    EXPECT_EQ(exits.size(), 2u);
}

namespace {

// note(text): adds the text to the list that is its upvalue.
int note_text(lua_State* L)
{
    static_cast<std::vector<std::string>*>(lua_touserdata(L, lua_upvalueindex(1)))->push_back(luaL_checkstring(L, 1));
    return 0;
}

} // namespace

// A task's thread reads "dead" once its task has ended, however it ended,
// even where a call that had parked it failed (its frames suspended in the
// yield), and no resume of it runs anything: it answers "cannot resume dead
// coroutine". A living task's thread stays held between its runs. A closure
// over a local of the task's frames keeps its value once the task has ended
// and the collector has run, the thread still held by the script. The close
// ends the tasks left, whose threads its finalisers find dead.
TEST_F(SchedTest, AnEndedTasksThreadIsDeadALivingOnesHeld)
{
    sched.register_call(std::make_shared<ParkThenFail>());
    struct Case {
        const char* name;
        const char* body; // the worker's, from its second run
        const char* status;
    };
    const Case cases[] = {
        {"returned", "", "dead"},
        {"returned what a resume would call", "return function() reached = true end", "dead"},
        {"failed in its run", "error('on purpose', 0)", "dead"},
        {"failed in a call that had parked it", "dulo.park_then_fail() ; reached = true", "dead"},
        {"parked", "dulo.delay(math.huge) ; reached = true", "normal"},
    };
    for (const Case& c : cases) {
        start(std::string("reached = nil"
                          " dulo.new_task(function()"
                          "   worker = coroutine.running()"
                          "   local kept = 'kept' ; read_kept = function() return kept end"
                          "   dulo.yield() ; ") +
              c.body + " end)"
                       " for _ = 1, 5 do dulo.yield() end"
                       " collectgarbage('collect') ; kept_local = read_kept()"
                       " status, resumed, refusal = coroutine.status(worker), coroutine.resume(worker)");
        run(20);
        EXPECT_EQ(text("kept_local"), "kept") << c.name;
        EXPECT_EQ(text("status"), c.status) << c.name;
        EXPECT_EQ(text("resumed"), "false") << c.name;
        EXPECT_EQ(text("refusal"), std::string("cannot resume ") + c.status + " coroutine") << c.name;
        EXPECT_EQ(text("reached"), "<nil>") << c.name;
    }

    std::vector<std::string> at_close;
    lua_State* L = sched.state();
    lua_pushlightuserdata(L, &at_close);
    lua_pushcclosure(L, note_text, 1);
    lua_setglobal(L, "note");
    start("kept = newproxy(true) ; getmetatable(kept).__gc = function()"
          " note(coroutine.status(worker)) ; note(select(2, coroutine.resume(worker))) end");
    run(20);
    sched.close();
    EXPECT_THAT(at_close, ElementsAre("dead", "cannot resume dead coroutine"));
}

// Script code that the scheduler runs on a task's thread while the task
// waits in its call (a metamethod of the call's argument, the finalisers
// that fall due meanwhile) runs whole under the task's own line or count
// hook: the waiting thread's status is not a yield of the hook. The hook
// fires for the metamethod (not for finalisers, which run with hooks off).
TEST_F(SchedTest, CodeRunOnAWaitingTasksThreadRunsWholeUnderItsHook)
{
    sched.register_call(std::make_shared<ReaderCall>("reader"));
    // The field "name" of the reader's argument, read through `__index`.
    const char* const field_read = R"lua(
local function index()
  local before = hooked
  local answered = 0
  for i = 1, 20 do
    if select(2, pcall(function() return i end)) == i then answered = answered + 1 end
  end
  return answered .. " answered, hooked " .. tostring(hooked > before)
end
result = dulo.reader(setmetatable({}, {__index = index}))
)lua";
    // Finalisers that fall due while the reader reads: they run as its
    // serving returns.
    const char* const finalisers = R"lua(
local begun, whole = 0, 0
local function finaliser()
  begun = begun + 1
  local t = {1, 2, 3}
  whole = whole + t[3] - 2
end
local function index()
  for _ = 1, 100 do finalisable(finaliser) end
  collectgarbage("collect")
  return "made"
end
dulo.reader(setmetatable({}, {__index = index}))
result = "ran whole " .. tostring(begun > 0 and whole == begun)
)lua";
    const struct {
        const char* name;
        const char* source;
        const char* result;
    } cases[] = {
        {"a field read through __index", field_read, "20 answered, hooked true"},
        {"finalisers", finalisers, "ran whole true"},
    };
    for (const char* hook : {"'l'", "'', 1"}) {
        for (const auto& c : cases) {
            start(std::string("hooked = 0 debug.sethook(function() hooked = hooked + 1 end, ") + hook + ")" + c.source);
            run(20);
            EXPECT_EQ(text("result"), c.result) << c.name << " under hook " << hook;
        }
    }
    EXPECT_THAT(errors, ::testing::IsEmpty());
}

namespace {

// C hooks: one counts the events, one also yields at two events of three
// (at each, it would yield without end: the release calls a hook that
// yielded again as the instruction resumes).
int hook_events = 0;

void counting_hook(lua_State*, lua_Debug*)
{
    ++hook_events;
}

void yielding_hook(lua_State* L, lua_Debug*)
{
    if (++hook_events % 3 != 0)
        lua_yield(L, 0);
}

} // namespace

// A C hook yields a running coroutine at its line and count events, as in
// Lua 5.1, twice at one instruction included. On a coroutine that waits in
// a yield, a function that its host calls there runs whole under a hook,
// which fires for it; a hook that yields there is refused as a yield across
// a C call is, and the coroutine still resumes from its own yield.
TEST(ThreadHooks, AHookYieldsARunningCoroutineAndNoWaitingOne)
{
    const char* const counted = "local n = 0\nfor i = 1, 3 do\n  n = n + i\nend\nreturn n";
    const struct {
        const char* name;
        bool waiting;
        lua_Hook hook;
        int mask;
        int count;
        const char* result;
    } cases[] = {
        {"running, yields at counts", false, yielding_hook, LUA_MASKCOUNT, 2, "6"},
        {"running, yields at lines", false, yielding_hook, LUA_MASKLINE, 0, "6"},
        {"running, yields at counts and lines", false, yielding_hook, LUA_MASKCOUNT | LUA_MASKLINE, 3, "6"},
        {"waiting, counts", true, counting_hook, LUA_MASKCOUNT, 1, "6"},
        {"waiting, lines", true, counting_hook, LUA_MASKLINE, 0, "6"},
        {"waiting, yields at counts", true, yielding_hook, LUA_MASKCOUNT, 1,
         "attempt to yield across metamethod/C-call boundary"},
        {"waiting, yields at lines", true, yielding_hook, LUA_MASKLINE, 0,
         "attempt to yield across metamethod/C-call boundary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
        luaL_openlibs(state.get());
        lua_State* const co = lua_newthread(state.get());
        hook_events = 0;
        int yields = 0;
        if (c.waiting) {
            ASSERT_EQ(luaL_loadstring(co, "coroutine.yield() return 'resumed'"), 0);
            ASSERT_EQ(lua_resume(co, 0), LUA_YIELD);
            lua_sethook(co, c.hook, c.mask, c.count);
            ASSERT_EQ(luaL_loadstring(co, counted), 0);
            const int status = lua_pcall(co, 0, 1, 0);
            EXPECT_EQ(status, c.hook == counting_hook ? 0 : LUA_ERRRUN);
        } else {
            lua_sethook(co, c.hook, c.mask, c.count);
            ASSERT_EQ(luaL_loadstring(co, counted), 0);
            int status;
            while ((status = lua_resume(co, 0)) == LUA_YIELD)
                ++yields;
            ASSERT_EQ(status, 0);
            EXPECT_GT(yields, 0);
        }
        ASSERT_EQ(lua_gettop(co), 1);
        EXPECT_THAT(lua_tostring(co, -1), EndsWith(c.result));
        EXPECT_GT(hook_events, 0);
        if (c.waiting) {
            lua_pop(co, 1);
            lua_sethook(co, nullptr, 0, 0);
            EXPECT_EQ(lua_resume(co, 0), 0);
            EXPECT_STREQ(lua_tostring(co, -1), "resumed");
        }
    }
}

namespace {

// end_thread(thread): lua_endthread's answer for the thread, or, with no
// argument, for the main thread (its upvalue).
int end_thread(lua_State* L)
{
    lua_State* thread = lua_isnoneornil(L, 1) ? static_cast<lua_State*>(lua_touserdata(L, lua_upvalueindex(1)))
                                              : lua_tothread(L, 1);
    lua_pushboolean(L, lua_endthread(thread));
    return 1;
}

} // namespace

// lua_endthread refuses, answering 0 and changing nothing, the main thread
// and a thread with code running on it (running, or resuming another): the
// frames of the code that called it return as they would have, with their
// locals. A coroutine waiting in a yield is ended: "dead".
TEST_F(SchedTest, AThreadWithCodeRunningOnItIsNotEnded)
{
    lua_State* L = sched.state();
    lua_pushlightuserdata(L, L);
    lua_pushcclosure(L, end_thread, 1);
    lua_setglobal(L, "end_thread");
    struct Case {
        const char* name;
        const char* chunk; // sets `ended`, `kept` after the call and, for a coroutine, `status`
        const char* ended;
        const char* status;
    };
    const Case cases[] = {
        {"the main thread, from code it runs", "local k = 'kept' ; ended = end_thread() ; kept = k", "false",
         "<nil>"},
        {"a coroutine, from its own run",
         "local co = coroutine.create(function()"
         "  local k = 'kept' ; ended = end_thread(coroutine.running()) ; kept = k ; coroutine.yield()"
         " end)"
         " coroutine.resume(co) ; status = coroutine.status(co)",
         "false", "suspended"},
        {"a coroutine that resumed the one that calls",
         "local co ; co = coroutine.create(function()"
         "  local k = 'kept' ; coroutine.resume(coroutine.create(function() ended = end_thread(co) end))"
         "  kept = k ; coroutine.yield()"
         " end)"
         " coroutine.resume(co) ; status = coroutine.status(co)",
         "false", "suspended"},
        {"a coroutine waiting in a yield",
         "local co = coroutine.create(function() kept = 'kept' ; coroutine.yield() ; kept = 'resumed' end)"
         " coroutine.resume(co) ; ended = end_thread(co) ; coroutine.resume(co) ; status = coroutine.status(co)",
         "true", "dead"},
    };
    for (const Case& c : cases) {
        for (const char* global : {"ended", "kept", "status"}) {
            lua_pushnil(L);
            lua_setglobal(L, global);
        }
        ASSERT_EQ(luaL_dostring(L, c.chunk), 0) << c.name << ": " << lua_tostring(L, -1);
        EXPECT_EQ(text("ended"), c.ended) << c.name;
        EXPECT_EQ(text("kept"), "kept") << c.name;
        EXPECT_EQ(text("status"), c.status) << c.name;
    }
}

namespace {

// A system call that notes its end.
class EndNoter : public Coro::SystemCall {
public:
    explicit EndNoter(bool& gone) : SystemCall("end_noter"), gone(gone) {}
    ~EndNoter() override { gone = true; }
    void operator()(const std::shared_ptr<Coro::Task>&, Coro::stackcheck&) override {}

private:
    bool& gone;
};

// What the finalisers saw: for each, whether the call had gone.
struct FinaliserSightings {
    bool gone = false;
    std::vector<bool> seen;
};

int note_sighting(lua_State* L)
{
    auto* sightings = static_cast<FinaliserSightings*>(lua_touserdata(L, lua_upvalueindex(1)));
    sightings->seen.push_back(sightings->gone);
    return 0;
}

} // namespace

// The Lua state closes before the system calls go, so that the finalisers
// of what scripts left behind (a global, a parked task's local) still find
// every call; closing it ahead of the scheduler's end runs them at once.
TEST(SchedClose, FinalisersRunWhileTheSystemCallsExist)
{
    for (const bool closed_first : {false, true}) {
        SCOPED_TRACE(closed_first ? "closed first" : "destroyed");
        FinaliserSightings sightings;
        {
            Coro::Sched sched;
            sched.register_call(std::make_shared<EndNoter>(sightings.gone));
            lua_State* L = sched.state();
            lua_pushlightuserdata(L, &sightings);
            lua_pushcclosure(L, note_sighting, 1);
            lua_setglobal(L, "note_sighting");
            const char* const noted = "local p = newproxy(true) ; getmetatable(p).__gc = note_sighting ; ";
            sched.new_task(std::string(noted) + "kept = p", "global");
            sched.new_task(std::string(noted) + "dulo.delay(1000)", "parked");
            sched.iter();
            EXPECT_TRUE(sightings.seen.empty());
            if (closed_first) {
                sched.close();
                EXPECT_EQ(sched.state(), nullptr);
                EXPECT_EQ(sightings.seen.size(), 2u);
            }
        }
        EXPECT_THAT(sightings.seen, ElementsAre(false, false));
        EXPECT_TRUE(sightings.gone);
    }
}

// The private registry, where the engine keeps what it anchors, is a table
// as the registry is, at an index of its own: not the registry, not a C
// function's last upvalue. lua_replace sets it, with no function running,
// and the collector keeps what it holds.
TEST(PrivateRegistry, IsATableOfItsOwnThatTheCollectorKeeps)
{
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    ASSERT_TRUE(lua_istable(L, LUA_PRIVATEINDEX));
    EXPECT_FALSE(lua_rawequal(L, LUA_PRIVATEINDEX, LUA_REGISTRYINDEX));

    lua_newtable(L);
    lua_pushliteral(L, "kept");
    const int ref = luaL_ref(L, -2);
    lua_replace(L, LUA_PRIVATEINDEX);
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_rawgeti(L, LUA_PRIVATEINDEX, ref);
    EXPECT_STREQ(lua_tostring(L, -1), "kept");
    lua_pop(L, 1);

    const int upvalues = 255;
    ASSERT_TRUE(lua_checkstack(L, upvalues + 1));
    for (int i = 1; i <= upvalues; ++i)
        lua_pushinteger(L, i);
    lua_pushcclosure(
        L,
        [](lua_State* C) {
            lua_pushvalue(C, lua_upvalueindex(upvalues));
            lua_rawgeti(C, LUA_PRIVATEINDEX, static_cast<int>(lua_tointeger(C, 1)));
            return 2;
        },
        upvalues);
    lua_pushinteger(L, ref);
    lua_call(L, 1, 2);
    EXPECT_EQ(lua_tointeger(L, -2), upvalues);
    EXPECT_STREQ(lua_tostring(L, -1), "kept");
}
