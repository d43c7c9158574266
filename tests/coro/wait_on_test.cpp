#include "failing_finaliser.h"
#include "sched_fixture.h"

#include "core/timer.h"
#include "coro/wait_on.h"
#include "support/test_support.h"

#include <sstream>
#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

// A waitable that counts the waits that begin and end on it.
class Probe : public Coro::Waitable {
public:
    void on_wait() override { ++waits; }
    void cancel_wait() override { ++cancels; }
    int waits = 0;
    int cancels = 0;
};

// A waitable that, when waited on, makes another waitable emit.
class Relay : public Probe {
public:
    void on_wait() override
    {
        Probe::on_wait();
        if (auto target = other.lock())
            target->signal.emit("relayed");
    }
    std::weak_ptr<Coro::Waitable> other;
};

class Described : public Probe {
public:
    void describe(lua_State* L, Coro::stackcheck& guard) override
    {
        guard.clear();
        lua_pushliteral(L, "probe");
        lua_pushnumber(L, 7);
    }
};

// A scheduler with the "wait_on2" call. Scripts see `show(results)`, which
// writes a result array as "handle:signal,...", and `emit(handle, event)`,
// which makes a waitable emit from inside a pass.
class WaitOnTest : public SchedTest {
protected:
    WaitOnTest()
    {
        Coro::Task::next_id = 0;
        Coro::Waitable::next_handle = 1;
        sched.register_call(wait_on);
        lua_State* L = sched.state();
        luaL_dostring(L, "function show(r) local s = {}"
                         " for i, e in ipairs(r) do s[i] = tostring(e.handle) .. ':' .. e.signal end"
                         " return table.concat(s, ',') end");
        lua_pushlightuserdata(L, wait_on.get());
        lua_pushcclosure(L, emit, 1);
        lua_setglobal(L, "emit");
    }

    static int emit(lua_State* L)
    {
        auto* owner = static_cast<Coro::WaitOnCall*>(lua_touserdata(L, lua_upvalueindex(1)));
        std::string failure;
        try {
            owner->get_waitable(static_cast<std::uint64_t>(lua_tonumber(L, 1)))->signal.emit(lua_tostring(L, 2));
            return 0;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        return luaL_error(L, "%s", failure.c_str());
    }

    template <class T = Probe>
    std::shared_ptr<T> add()
    {
        auto waitable = std::make_shared<T>();
        wait_on->add_waitable(waitable);
        return waitable;
    }

    void passes(int count)
    {
        for (int i = 0; i < count; ++i)
            sched.iter();
    }

    std::shared_ptr<Coro::WaitOnCall> wait_on = std::make_shared<Coro::WaitOnCall>();
};

} // namespace

TEST_F(WaitOnTest, HandlesAreNumberedInOrderAndRegisteredOnce)
{
    const auto first = add();
    const auto second = add();
    EXPECT_EQ(first->handle, 1u);
    EXPECT_EQ(second->handle, 2u);
    EXPECT_EQ(wait_on->add_waitable(first), 1u);
    EXPECT_EQ(wait_on->get_waitable(1), first);
    try {
        wait_on->get_waitable(99);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "WaitOnCall::get_waitable() Unknown handle: 99");
    }
    try {
        wait_on->get_task(1);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "WaitOnCall::get_task() Unknown handle: 1");
    }
}

// Events gathered between two ticks arrive as one array, in arrival order,
// in the pass of the next tick; then every wait of the task is over.
TEST_F(WaitOnTest, EventsBeforeATickArriveTogetherInOrder)
{
    const auto one = add();
    const auto two = add();
    one->signal.emit("lost before the wait");
    start("got = show(dulo.wait_on2(1, 2.9)) ; dulo.wait_on2()");
    sched.iter();
    EXPECT_EQ(one->waits, 1);
    EXPECT_EQ(two->waits, 1);
    sched.iter();
    EXPECT_EQ(text("got"), "<nil>");

    one->signal.emit("clicked");
    two->signal.emit("entered");
    one->signal.emit("released");
    sched.iter();
    EXPECT_EQ(text("got"), "1:clicked,2:entered,1:released");
    EXPECT_EQ(one->cancels, 1);
    EXPECT_EQ(two->cancels, 1);

    one->signal.emit("after the wait");
    EXPECT_EQ(sched.iter(), 1u); // nothing more is delivered: the task stays parked
    EXPECT_TRUE(errors.empty());
}

// A handle is listened to from the moment its wait is registered, so an
// event that a later handle of the same call causes is delivered; one that
// a handle causes before its own wait begins is lost.
TEST_F(WaitOnTest, EventsCausedWhileTheWaitIsMadeCountFromTheirHandlesWait)
{
    const auto one = add();
    const auto relay = add<Relay>();
    const auto own = add<Relay>();
    relay->other = one;
    own->other = own;
    start("got = show(dulo.wait_on2(1, 2, 3))");
    sched.iter();
    EXPECT_EQ(text("got"), "<nil>");
    sched.iter();
    EXPECT_EQ(text("got"), "1:relayed");
}

// The tasks woken at one tick run in the order of their first events, not
// in the order they started or of their handles; each gets its own events.
TEST_F(WaitOnTest, TasksWokenAtOneTickRunInTheOrderOfTheirFirstEvents)
{
    std::vector<std::shared_ptr<Probe>> probes;
    for (int i = 0; i < 4; ++i)
        probes.push_back(add());
    for (const char* handles : {"1", "2, 3", "4"})
        start(std::string("local got = show(dulo.wait_on2(") + handles + "))" +
              " ; order = (order or '') .. '[' .. got .. ']'");
    sched.iter();
    const struct {
        std::size_t probe;
        const char* event;
    } events[] = {{2, "x"}, {3, "y"}, {0, "z"}, {1, "w"}};
    for (const auto& event : events)
        probes[event.probe]->signal.emit(event.event);
    sched.iter();
    EXPECT_EQ(text("order"), "[3:x,2:w][4:y][1:z]");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WaitOnTest, SleepersWokenAtATickRunBeforeDeliveries)
{
    const auto one = add();
    start("dulo.wait_on2(1) ; order = (order or '') .. 'waiter'");
    start("dulo.delay(0) ; order = (order or '') .. 'sleeper,'");
    sched.iter();
    one->signal.emit("clicked");
    sched.iter();
    EXPECT_EQ(text("order"), "sleeper,waiter");
}

TEST_F(WaitOnTest, RefusedRequests)
{
    add();
    add();
    start("dulo.wait_on2(1)"); // task 0 keeps handle 1
    sched.iter();
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"dulo.wait_on2(2, 2)", "WaitOnCall::operator() handle: 2 already in use!"},
        {"dulo.wait_on2(1)", "WaitOnCall::operator() handle: 1 already in use!"},
        {"dulo.wait_on2('x')", "handle was not a number"},
        {"dulo.wait_on2(99)", "WaitOnCall::get_waitable() Unknown handle: 99"},
        {"dulo.wait_on2(0)", "WaitOnCall::get_waitable() Unknown handle: 0"},
        {"dulo.describe(99)", "WaitOnCall::get_waitable() Unknown handle: 99"},
        {"dulo.query({})", "handle was not a number"},
        {"dulo.destroy(1)", "WaitOnCall::destroy_waitable() Handle 1 is being waited on by task 0"},
        {"dulo.destroy()", "handle was not a number"},
        {"dulo.interrupt('x', 'stop')", "task_id was not a number"},
        {"dulo.interrupt(0, 5)", "message was not a string"},
        {"dulo.interrupt(42, 'stop')", "Unknown task: 42"},
    };
    for (const Case& c : cases) {
        errors.clear();
        start(c.source);
        passes(2);
        EXPECT_THAT(errors, ElementsAre(c.message)) << c.source;
    }
    EXPECT_FALSE(wait_on->get_task(1).expired());
}

// "wait_on2" is served without a protected call: reading its handles runs
// no metamethod and makes no garbage, so a finaliser set to fail on the
// caller's thread cannot fail it there, which would end the program. The
// call fails on its bad handle as usual.
TEST_F(WaitOnTest, ReadingHandlesRunsNoScript)
{
    add();
    start(failing_finaliser_lua() + R"lua(
        reads = 0
        local counting = {}
        for _, event in ipairs({"__index", "__newindex", "__call", "__concat", "__eq", "__lt", "__le"}) do
          counting[event] = function() reads = reads + 1 end
        end
        local probe = setmetatable({}, counting)
        local waiter
        dulo.new_task(function() waiter = coroutine.running() dulo.yield() dulo.wait_on2("1", probe) end)
        dulo.yield()
        trap(waiter)
    )lua");
    passes(4);
    EXPECT_THAT(errors, ElementsAre("handle was not a number"));
    EXPECT_EQ(number("reads"), 0);
}

// A "wait_on2" that fails part-way leaves its handles as it found them.
TEST_F(WaitOnTest, FailedWaitUndoesItsRegistrations)
{
    const auto one = add();
    const auto two = add();
    start("dulo.wait_on2(1, 2, 99)");
    start("dulo.wait_on2(1, 1)");
    passes(2);
    EXPECT_THAT(errors, ElementsAre("WaitOnCall::get_waitable() Unknown handle: 99",
                                    "WaitOnCall::operator() handle: 1 already in use!"));
    EXPECT_EQ(one->waits, 2);
    EXPECT_EQ(one->cancels, 2);
    EXPECT_EQ(two->cancels, two->waits);

    start("got = show(dulo.wait_on2(1, 2))");
    sched.iter();
    two->signal.emit("clicked");
    sched.iter();
    EXPECT_EQ(text("got"), "2:clicked");
}

TEST_F(WaitOnTest, InterruptWakesTheTaskWithTheMessageInTheNextPass)
{
    const auto one = add();
    const auto two = add();
    start("local r = dulo.wait_on2(1, 2) ; got = #r .. ':' .. tostring(r[1].handle) .. ':' .. r[1].signal");
    start("dulo.wait_on2() ; idle = 'woken'");
    sched.iter();
    start("dulo.interrupt(0, 'stop') ; dulo.interrupt(1, 'bye') ; interrupter = 'done'");
    sched.iter();
    EXPECT_EQ(text("interrupter"), "done");
    EXPECT_EQ(text("got"), "<nil>");
    EXPECT_EQ(one->cancels, 1);
    EXPECT_EQ(two->cancels, 1);
    sched.iter();
    EXPECT_EQ(text("got"), "1:nil:stop");
    EXPECT_EQ(text("idle"), "woken");
    EXPECT_TRUE(errors.empty());
}

// Events gathered for a task but not yet delivered give way to an interrupt:
// the task wakes once, with the interrupt only.
TEST_F(WaitOnTest, InterruptReplacesEventsNotYetDelivered)
{
    add();
    start("wakes = 0 ; while true do last = show(dulo.wait_on2(1)) ; wakes = wakes + 1 end");
    sched.iter();
    start("emit(1, 'clicked') ; dulo.interrupt(0, 'stop')");
    passes(4);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(number("wakes"), 1);
    EXPECT_EQ(text("last"), "nil:stop");
}

// A task that is running or already due to run has its wake-up: a second one
// is refused, and the task resumes once with what it was woken with.
TEST_F(WaitOnTest, InterruptOfATaskThatIsNotParkedIsRefused)
{
    const auto one = add();
    start("wakes = 0 ; while true do last = show(dulo.wait_on2(1)) ; wakes = wakes + 1 end");
    start("dulo.yield() ; dulo.interrupt(0, 'too late')"); // runs after the tick, before task 0
    start("dulo.interrupt(dulo.gettid(), 'myself')");
    start("local t = dulo.new_task(function(...) child_arguments = select('#', ...) end)"
          " dulo.interrupt(t, 'not started')");
    sched.iter();
    one->signal.emit("clicked");
    passes(3);
    EXPECT_THAT(errors, ElementsAre("task 2 is not parked: nothing to interrupt",
                                    "task 4 is not parked: nothing to interrupt",
                                    "task 0 is not parked: nothing to interrupt"));
    EXPECT_EQ(number("wakes"), 1);
    EXPECT_EQ(text("last"), "1:clicked");
    EXPECT_EQ(number("child_arguments"), 0);
}

// "wait_on2" as a task's own body would park a coroutine that an interrupt
// could never resume: it is refused when the task is made, and the interrupt
// then names no task.
TEST_F(WaitOnTest, WaitOnAsATaskBodyIsRefused)
{
    start("local id = dulo.new_task(dulo.wait_on2) ; dulo.interrupt(id, 'x')");
    start("dulo.yield() ; dulo.interrupt(2, 'x')"); // the id the refused task took
    passes(3);
    EXPECT_THAT(errors, ElementsAre("Tried to create a task from a C function", "Unknown task: 2"));
    EXPECT_EQ(sched.iter(), 0u);
}

// An interrupted "delay" or "wait" leaves the sleepers and waiters, so its
// old wake-up never comes.
TEST_F(WaitOnTest, InterruptedSleeperAndWaiterGetNoStrayWakeUp)
{
    // Each task parks for good once woken: a stray wake-up would resume it.
    // The interrupts come in the pass in which the others park, before the
    // held clock reaches the sleep's wake time; the passes then run past it.
    timer::HeldClock clock;
    start("s0 = dulo.delay(0.1)[1].signal ; dulo.wait_on2() ; sleeper = 'stray'"); // task 0
    start("s1 = dulo.delay(1/0)[1].signal ; dulo.wait_on2() ; never = 'stray'");   // task 1
    start("dulo.yield() ; dulo.yield()");                                           // task 2, the target
    start("s3 = dulo.wait(2)[1].signal ; dulo.wait_on2() ; waiter = 'stray'");      // task 3
    start("for _, t in ipairs({0, 1, 3}) do dulo.interrupt(t, 'up') end"
          " dulo.wait(2) ; second_waiter = 'woken'");
    passes(3);
    clock.advance(0.15);
    passes(3);
    EXPECT_THAT(errors, ElementsAre());
    EXPECT_EQ(text("second_waiter"), "woken");
    for (const char* global : {"s0", "s1", "s3"})
        EXPECT_EQ(text(global), "up") << global;
    for (const char* global : {"sleeper", "never", "waiter"})
        EXPECT_EQ(text(global), "<nil>") << global;
}

TEST_F(WaitOnTest, DescribeAndQueryAnswerWhatTheWaitablePushes)
{
    add<Described>();
    add();
    start("a, b = dulo.describe(1) ; plain = select('#', dulo.describe(2))"
          " ; queried = select('#', dulo.query(1, 'ignored'))");
    sched.iter();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(text("a"), "probe");
    EXPECT_EQ(number("b"), 7);
    EXPECT_EQ(number("plain"), 0);
    EXPECT_EQ(number("queried"), 0);
}

TEST_F(WaitOnTest, DestroyDropsAFreeHandleAndIgnoresUnknownOnes)
{
    std::weak_ptr<Probe> one = add();
    start("dulo.destroy('x', 1) ; dulo.destroy(99) ; destroyed = true ; dulo.describe(1)");
    sched.iter();
    EXPECT_EQ(text("destroyed"), "true");
    EXPECT_TRUE(one.expired());
    EXPECT_THAT(errors, ElementsAre("WaitOnCall::get_waitable() Unknown handle: 1"));
}

// A task can end while parked only through the scheduler's `exit`; its waits
// then count as none: "destroy" goes ahead, and events for it are dropped
// with a warning at the tick.
TEST_F(WaitOnTest, WaitsOfATaskThatEndedCountAsNone)
{
    const auto one = add();
    const auto two = add();
    start("dulo.wait_on2(1)");
    start("dulo.wait_on2(2)");
    sched.iter();
    sched.exit(sched.get_task(0));
    sched.exit(sched.get_task(1));

    start("dulo.destroy(1) ; destroyed = true");
    sched.iter();
    EXPECT_EQ(text("destroyed"), "true");
    EXPECT_EQ(one->cancels, 1);

    {
        ClogCapture log;
        two->signal.emit("clicked");
        sched.iter();
        EXPECT_THAT(log.text(), HasSubstr("(notify_result)\tAWOOOGAH! bad task in aggregate_notifications\n"));
    }
    EXPECT_EQ(two->cancels, 1);

    start("got = show(dulo.wait_on2(2))");
    sched.iter();
    two->signal.emit("clicked");
    sched.iter();
    EXPECT_EQ(text("got"), "2:clicked");
    EXPECT_TRUE(errors.empty());
}

// No script finaliser runs while the engine pushes the results onto a
// parked task's thread (the events of its wait, an interrupt): it runs at the
// collection step taken once that work is done. Results of the pass's own
// (the events, of more than a KiB) take that step on the parked thread, whose
// task a failing finaliser fails there, never woken; an interrupt's are made
// inside the interrupting call, whose thread takes the step, and the parked
// task wakes. Either way the others go on.
TEST_F(WaitOnTest, FinaliserFailingWhileAParkedTaskIsWokenFailsThatTask)
{
    add();
    const struct {
        const char* wake;
        bool fails;
    } cases[] = {
        {"emit(1, string.rep('clicked', 300))", true},
        {"dulo.interrupt(parked, string.rep('stop', 500))", false},
    };
    for (const auto& c : cases) {
        errors.clear();
        lua_State* L = sched.state();
        lua_pushboolean(L, false);
        lua_setglobal(L, "woke");
        start(failing_finaliser_lua() + "local parked = park_and_trap(function() dulo.wait_on2(1) end)\n" +
              c.wake + "\ndulo.yield()\nwent_on = true");
        run();
        ASSERT_EQ(errors.size(), c.fails ? 1u : 0u) << c.wake;
        if (c.fails) {
            EXPECT_THAT(errors[0], EndsWith(": finaliser failed")) << c.wake;
        }
        EXPECT_EQ(text("woke"), c.fails ? "false" : "true") << c.wake;
        EXPECT_EQ(text("went_on"), "true") << c.wake;
    }
}

// A script's finaliser set to fail on a task's thread cannot fail it while
// "wait_on2" makes its waits (the call makes no garbage, so the collector
// does not run); it fails the task as its events are handed over, once its
// waits have ended: the handles are free for the next task, which their
// events wake.
TEST_F(WaitOnTest, FinaliserFailingOnAWaitingTaskLeavesItsHandlesFree)
{
    const auto one = add();
    const auto two = add();
    start(failing_finaliser_lua() + "trap(coroutine.running())\ndulo.wait_on2(1, 2)\nwoke = true");
    sched.iter();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(one->waits, 1);
    EXPECT_EQ(two->waits, 1);
    two->signal.emit("clicked");
    sched.iter();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], EndsWith(": finaliser failed"));
    EXPECT_EQ(text("woke"), "false");
    EXPECT_EQ(one->cancels, 1);
    EXPECT_EQ(two->cancels, 1);

    ClogCapture log;
    start("got = show(dulo.wait_on2(2, 1))");
    sched.iter();
    one->signal.emit("clicked");
    sched.iter();
    EXPECT_EQ(text("got"), "1:clicked");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(log.text(), "");
}
