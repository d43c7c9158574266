#include "core/timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(Clock, NeverRunsBackwards)
{
    timer::Timer clock;
    double previous = clock();
    for (int i = 0; i < 1000; ++i) {
        const double now = clock();
        EXPECT_GE(now, previous);
        previous = now;
    }
}

TEST(IdleTimer, EmitsOnEveryFrameOnceDueUntilReset)
{
    sigc::signal<void> frame;
    int zero = 0;
    int long_one = 0;
    timer::IdleTimer immediate(frame, 0.0);
    timer::IdleTimer later(frame, 3600.0);
    immediate.expired.connect([&zero] { ++zero; });
    later.expired.connect([&long_one] { ++long_one; });
    frame.emit();
    frame.emit();
    EXPECT_EQ(zero, 2);
    EXPECT_EQ(long_one, 0);
}

TEST(IdleTimer, NaNDurationNeverEmitsAndResetRestartsThePeriod)
{
    sigc::signal<void> frame;
    int never = 0;
    timer::IdleTimer nan_timer(frame, std::nan(""));
    nan_timer.expired.connect([&never] { ++never; });
    frame.emit();
    EXPECT_EQ(never, 0);

    // A timer that is due emits until reset, then waits its period again.
    timer::HeldClock clock;
    int count = 0;
    timer::IdleTimer due(frame, 0.1);
    due.expired.connect([&count] { ++count; });
    clock.advance(0.099);
    frame.emit();
    EXPECT_EQ(count, 0);
    clock.advance(0.002);
    frame.emit();
    frame.emit();
    EXPECT_EQ(count, 2);
    due.reset();
    frame.emit();
    clock.advance(0.099);
    frame.emit();
    EXPECT_EQ(count, 2);
    clock.advance(0.002);
    frame.emit();
    EXPECT_EQ(count, 3);
}

// The held clock stands until advanced, and every reader of the clock reads
// it; once it is gone they read the steady clock again.
TEST(Clock, AHeldClockMovesOnlyWhenAdvanced)
{
    timer::Timer clock;
    double held_at = 0;
    {
        timer::HeldClock held;
        held_at = clock();
        EXPECT_EQ(clock(), held_at);
        held.advance(1e6);
        EXPECT_EQ(clock(), held_at + 1e6);
    }
    EXPECT_GE(clock(), held_at);
    EXPECT_LT(clock(), held_at + 1e6);
}

// Held clocks at once hold one time: the second holds it from where the
// first has moved it, either advances what every reader reads, and the time
// stays held, in whatever order they go, until the last is gone.
TEST(Clock, HeldClocksAtOnceHoldOneTime)
{
    timer::Timer clock;
    auto outer = std::make_unique<timer::HeldClock>();
    const double start = clock();
    outer->advance(1e6);
    auto inner = std::make_unique<timer::HeldClock>();
    EXPECT_DOUBLE_EQ(clock(), start + 1e6);
    outer->advance(1);
    EXPECT_DOUBLE_EQ(clock(), start + 1e6 + 1);
    inner->advance(2);
    EXPECT_DOUBLE_EQ(clock(), start + 1e6 + 3);
    outer.reset();
    EXPECT_DOUBLE_EQ(clock(), start + 1e6 + 3);
    inner->advance(4);
    EXPECT_DOUBLE_EQ(clock(), start + 1e6 + 7);
    inner.reset();
    EXPECT_LT(clock(), start + 1e6 + 7);
}

TEST(IdleTimer, DestroyedTimerLeavesTheFrameSignal)
{
    sigc::signal<void> frame;
    {
        timer::IdleTimer gone(frame, 0.0);
    }
    EXPECT_TRUE(frame.empty());
    frame.emit();
}
