#include "sched_fixture.h"

#include "core/timer.h"

#include <iterator>
#include <string>

using ::testing::ElementsAre;

TEST_F(SchedTest, GettidAndNewTaskAnswerInTheSamePass)
{
    Coro::Task::next_id = 0;
    start("me = dulo.gettid() ; child = dulo.new_task(function() child_ran = true end)"
          " ; child_seen_before = child_ran ; same_pass = true");
    EXPECT_EQ(sched.iter(), 1u);
    EXPECT_EQ(number("me"), 0);
    EXPECT_EQ(number("child"), 1);
    EXPECT_EQ(text("same_pass"), "true");
    EXPECT_EQ(text("child_seen_before"), "<nil>");
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(text("child_ran"), "true");
}

// An answer given at once puts its caller behind the tasks already due in
// this pass; a task that keeps asking such calls finishes in the same pass.
TEST_F(SchedTest, AnswersAtOnceQueueBehindTheTasksAlreadyDue)
{
    start("log = (log or '') .. 'a1,' ; for i = 1, 100 do dulo.gettid() end ; log = log .. 'a2'");
    start("log = (log or '') .. 'b,'");
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(text("log"), "a1,b,a2");
}

TEST_F(SchedTest, NewTaskTakesTheLastArgument)
{
    start("dulo.new_task(function() end, 5)");
    start("dulo.new_task()");
    run();
    EXPECT_THAT(errors, ElementsAre("Tried to create a task from a number",
                                    "Tried to create a task from a no value"));
}

// Lua cannot resume a coroutine whose body is a C function a second time
// once it has yielded: each such body fails its maker's task, and no task is
// made of it.
TEST_F(SchedTest, NewTaskRefusesCFunctions)
{
    const char* const bodies[] = {
        "dulo.new_task(dulo.yield)",
        "dulo.new_task(dulo.delay)",
        "dulo.new_task(dulo.gettid)",
        "dulo.new_task(dulo.new_task)",
        "dulo.new_task(print)",
        "dulo.new_task(function() end, '{', dulo.delay)",
    };
    for (const char* body : bodies)
        start(std::string(body) + " ; reached = true");
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(errors, std::vector<std::string>(std::size(bodies), "Tried to create a task from a C function"));
    EXPECT_EQ(text("reached"), "<nil>");
}

// Sleepers wake in the order of their wake times, whatever the order of
// their calls, each once the clock has reached its time and not before. The
// clock is held, so that no stall of the test brings both due at one tick.
TEST_F(SchedTest, DelaysResumeInOrderOfTheirWakeTimes)
{
    timer::HeldClock clock;
    start("dulo.delay(0.2) ; order = (order or '') .. 'long'");
    start("dulo.delay(0.1) ; order = (order or '') .. 'short,'");
    start("dulo.delay(-1) ; dulo.delay() ; dulo.delay('x') ; quick = 'before ' .. tostring(order)");
    EXPECT_EQ(run(10), 10);
    EXPECT_EQ(text("quick"), "before nil");
    EXPECT_EQ(text("order"), "<nil>");
    clock.advance(0.15);
    EXPECT_EQ(sched.iter(), 1u);
    EXPECT_EQ(text("order"), "short,");
    EXPECT_EQ(run(10), 10);
    clock.advance(0.1);
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(text("order"), "short,long");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SchedTest, DelayGivenAsTextWaitsThatLong)
{
    timer::HeldClock clock;
    start("dulo.delay('0.05') ; woke = true");
    sched.iter();
    clock.advance(0.049);
    EXPECT_EQ(run(10), 10);
    EXPECT_EQ(text("woke"), "<nil>");
    clock.advance(0.002);
    EXPECT_EQ(sched.iter(), 0u);
    EXPECT_EQ(text("woke"), "true");
}

// A delay of nothing, or of 0 or less, is due at the very next tick, and the
// pass of that tick runs the sleeper.
TEST_F(SchedTest, ExpiredSleeperRunsInTheTickingPass)
{
    const char* const seconds[] = {"0", "-1", "", "nil", "'0'", "'x'", "{}", "-1/0"};
    for (const char* s : seconds)
        start(std::string("dulo.delay(") + s + ") ; woke = (woke or 0) + 1");
    sched.iter(); // the tasks park
    EXPECT_EQ(number("woke"), 0);
    EXPECT_EQ(sched.iter(), 0u); // the tick wakes them and this same pass runs them
    EXPECT_EQ(number("woke"), static_cast<double>(std::size(seconds)));
}

// NaN seconds, which no clock reading reaches, fail the caller's task: none
// is parked for good. An infinite delay does park it for good.
TEST_F(SchedTest, DelayOfNaNSecondsFailsItsTask)
{
    for (const char* s : {"0/0", "-(0/0)", "'nan'", "0/0, 1"})
        start(std::string("dulo.delay(") + s + ") ; woke = true");
    start("dulo.delay(1/0) ; woke = true");
    EXPECT_EQ(sched.iter(), 1u);
    EXPECT_EQ(errors, std::vector<std::string>(4, "SleepCall: seconds is not a number: nan"));
    EXPECT_EQ(sched.iter(), 1u);
    EXPECT_EQ(text("woke"), "<nil>");
}

// However the target ends, its waiter resumes in the pass after.
TEST_F(SchedTest, WaitResumesAfterTheTaskEnds)
{
    for (const char* ending : {"", "error('target failed', 0)"}) {
        start(std::string("resumed = nil ; target = dulo.new_task(function() dulo.yield() ; ") + ending + " end)"
              " ; dulo.wait(target) ; resumed = true");
        sched.iter(); // the waiter waits on its target
        sched.iter(); // the target yields
        sched.iter(); // the target ends; the waiter is queued for the next pass
        EXPECT_EQ(text("resumed"), "<nil>") << ending;
        EXPECT_EQ(sched.iter(), 0u);
        EXPECT_EQ(text("resumed"), "true") << ending;
    }
    EXPECT_THAT(errors, ElementsAre("target failed"));
}

TEST_F(SchedTest, WaitRefusesBadTargets)
{
    Coro::Task::next_id = 0;
    start("target = dulo.new_task(function() dulo.delay(10) end)"
          " ; dulo.new_task(function() dulo.wait(target) end) ; dulo.yield() ; dulo.wait(target)");
    start("dulo.wait()");
    start("dulo.wait(99)");
    start("dulo.wait({})");
    for (int i = 0; i < 5; ++i)
        sched.iter();
    EXPECT_THAT(errors, ElementsAre("task id should be number, not nil", "Unknown task: 99",
                                    "task id should be number, not table",
                                    "task 5 is already waiting on task 4"));
}

TEST_F(SchedTest, WaitConvertsItsArgumentToAnId)
{
    Coro::Task::next_id = 0;
    start("for i = 1, 6 do dulo.yield() end ; log = log .. '0'"); // task 0
    start("for i = 1, 4 do dulo.yield() end ; log = log .. '1'"); // task 1
    start("for i = 1, 2 do dulo.yield() end ; log = log .. '2'"); // task 2
    start("log = '' ; dulo.wait(2.9) ; log = log .. 'a' ; dulo.wait('1') ; log = log .. 'b'"
          " ; dulo.wait(0) ; log = log .. 'c'");
    run();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(text("log"), "2a1b0c");
}

TEST_F(SchedTest, SleepersDueAtOneTickResumeInCallOrder)
{
    timer::HeldClock clock;
    start("dulo.delay(0.002) ; order = (order or '') .. 'first,'");
    start("dulo.delay(0.001) ; order = (order or '') .. 'second'");
    start("dulo.delay(math.huge) ; never = true");
    sched.iter(); // all three park
    clock.advance(0.005);
    EXPECT_EQ(sched.iter(), 1u); // both due at this tick, woken in call order
    EXPECT_EQ(text("order"), "first,second");
    sched.iter();
    EXPECT_EQ(text("never"), "<nil>");
}
