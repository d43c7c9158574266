#include "core/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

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

    // A timer that is due emits until reset, then waits its period again: a
    // frame less than a period after the reset emits nothing. On a busy
    // machine a whole period may pass before that frame; the clock read
    // around the two tells.
    int count = 0;
    timer::IdleTimer due(frame, 0.1);
    due.expired.connect([&count] { ++count; });
    timer::Timer clock;
    const double until = clock() + 0.1;
    while (clock() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    frame.emit();
    frame.emit();
    EXPECT_EQ(count, 2);
    const double reset_at = clock();
    due.reset();
    frame.emit();
    if (clock() - reset_at < 0.1) {
        EXPECT_EQ(count, 2);
    }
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
