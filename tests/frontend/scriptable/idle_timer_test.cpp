#include "frame_fixture.h"

#include "core/timer.h"

#include <string>
#include <vector>

namespace {

using IdleTimerTest = FrameTest;

struct ArgumentCase {
    const char* arguments;
    double duration;
};

// The last argument counts, as a number or a string holding one; anything
// else, or nothing, is 0 seconds.
const ArgumentCase argument_cases[] = {
    {"2", 2}, {"'3'", 3}, {"", 0}, {"{}", 0}, {"'x'", 0}, {"5, 2", 2}, {"2, 'x'", 0}, {"-1", -1},
};

TEST_F(IdleTimerTest, DurationIsTheLastArgumentAsANumber)
{
    for (const ArgumentCase& c : argument_cases) {
        start(std::string("local t = dulo.create_timer(") + c.arguments + ")"
              " local d = dulo.describe(t)"
              " same = d.handle == t; name = d.name; duration = d.duration");
        run();
        EXPECT_EQ(text("same"), "true") << c.arguments;
        EXPECT_EQ(text("name"), "timer") << c.arguments;
        EXPECT_EQ(number("duration"), c.duration) << c.arguments;
    }
    EXPECT_TRUE(errors.empty());
}

// A period of NaN seconds would never be due: the call fails its task and
// makes no timer, so no wait can park on it. An infinite period is taken and
// is due never.
TEST_F(IdleTimerTest, NaNPeriodFailsItsTaskAndMakesNoTimer)
{
    for (const char* arguments : {"0/0", "-(0/0)", "'nan'", "2, 0/0"})
        start(std::string("dulo.create_timer(") + arguments + ") made = true");
    start("forever = dulo.create_timer(1/0) duration = dulo.describe(forever).duration"
          " dulo.wait_on2(forever) woke = true");
    frames(3);
    EXPECT_EQ(errors, std::vector<std::string>(4, "CreateTimerCall: seconds is not a number: nan"));
    EXPECT_EQ(text("made"), "<nil>");
    EXPECT_EQ(number("forever"), 1); // the first handle: the refused calls made none
    EXPECT_EQ(text("duration"), "inf");
    EXPECT_EQ(text("woke"), "<nil>");
}

struct WaitCase {
    const char* script;
    // The value of the global `wakes` after each frame.
    std::vector<int> wakes;
};

// A timer expired (or due at once) wakes a waiter in the frame after the
// wait begins, again and again: the frame signal comes before the pass.
const WaitCase wait_cases[] = {
    {"local t = dulo.create_timer(0) wakes = 0"
     " local r = dulo.wait_on2(t) assert(show(r) == t .. ':finished') wakes = 1",
     {0, 1, 1}},
    {"local t = dulo.create_timer(-1) wakes = 0 dulo.wait_on2(t) wakes = 1", {0, 1, 1}},
    {"local t = dulo.create_timer(0) wakes = 0"
     " for i = 1, 3 do dulo.wait_on2(t) wakes = i end",
     {0, 1, 2, 3, 3}},
    {"local t = dulo.create_timer(0) wakes = 0"
     " dulo.yield() dulo.yield() dulo.wait_on2(t) wakes = 1",
     {0, 0, 0, 1}},
};

TEST_F(IdleTimerTest, ExpiredTimerWakesEachWaitInTheNextFrame)
{
    for (const WaitCase& c : wait_cases) {
        start(c.script);
        for (std::size_t i = 0; i < c.wakes.size(); ++i) {
            frame();
            EXPECT_EQ(number("wakes"), c.wakes[i]) << c.script << " after frame " << i + 1;
        }
    }
    EXPECT_TRUE(errors.empty());
}

// A wait on a short and a long timer ends with the short one alone; the long
// one keeps its start (its creation, not a wait), so a later wait on it ends
// at the first frame past that mark, less than a period after the wait began.
TEST_F(IdleTimerTest, LongTimerKeepsItsMarkAcrossWaits)
{
    timer::HeldClock clock;
    start("local short = dulo.create_timer(0) local long = dulo.create_timer(0.2)"
          " first = show(dulo.wait_on2(short, long))"
          " dulo.delay(0.1) waiting = true"
          " second = show(dulo.wait_on2(long))");
    frames(2);
    EXPECT_EQ(text("first"), "1:finished");
    clock.advance(0.15);
    frame();
    EXPECT_EQ(text("waiting"), "true");
    frame();
    EXPECT_EQ(text("second"), "<nil>");
    clock.advance(0.1);
    frame();
    EXPECT_EQ(text("second"), "2:finished");
    EXPECT_TRUE(errors.empty());
}

TEST_F(IdleTimerTest, DestroyedTimerLeavesTheFrameSignal)
{
    start("t = dulo.create_timer(5)");
    frame();
    EXPECT_EQ(frame_signal.size(), 1u);
    start("dulo.destroy(t)");
    frame();
    EXPECT_TRUE(frame_signal.empty());
    frame();
    EXPECT_TRUE(errors.empty());
}

} // namespace
