// The animation manager driven with explicit times: handles, waiting,
// running, ending, invalid and failing controllers, removal and order.

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "support/orbit_camera.h"
#include "support/quiet_root.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A controller that records every value applied, in a log shared by all
// controllers of a test, and can be told to fail.
class Recorder : public Interpolation::Controller {
public:
    // One applied value, tagged with the controller that applied it, so the order of steps across
    // controllers can be read back.
    struct Step {
        std::uint64_t handle;
        double value;
    };

    // Keeps a reference to the fixture's log. The log is declared before `manager`, so it outlives
    // the controllers the manager still holds when the fixture is torn down.
    Recorder(std::vector<Step>& log, double duration, double start) : Controller(duration, start), log(log)
    {
        interpolator = Interpolation::Manager::create_interpolator("linear", 10, 20);
    }

    // Throws before logging, so a failing step leaves no entry and `last` keeps its previous
    // value.
    void effector(double value) override
    {
        if (throw_in_effector)
            throw std::runtime_error("effector broke");
        log.push_back({handle, value});
        last = value;
    }

    // Counts the call before it may throw, so `finalised` records attempts even when they fail.
    void finalise() override
    {
        ++finalised;
        if (throw_in_finalise)
            throw std::runtime_error("finalise broke");
        // After a finalise the checks expect the value 20 and progress 1.
        Controller::finalise();
    }

    std::vector<Step>& log;
    double last = -1.0;
    int finalised = 0;
    bool throw_in_effector = false;
    bool throw_in_finalise = false;
};

class ManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<Recorder> add(double duration, double start)
    {
        // Every recorder writes to the same `log`, so `stepped()` gives the order across all of
        // them.
        auto controller = std::make_shared<Recorder>(log, duration, start);
        manager.add(controller);
        return controller;
    }

    // Steps the manager at the time `at`.
    void update_at(double at)
    {
        // Sets the time that the manager's clock lambda returns, then steps.
        time = at;
        manager.update();
    }

    std::vector<std::uint64_t> stepped() const
    {
        std::vector<std::uint64_t> handles;
        for (const Recorder::Step& step : log)
            handles.push_back(step.handle);
        return handles;
    }

    // The clock starts at 100, and most controllers here start at 100 too.
    double time = 100.0;
    std::vector<Recorder::Step> log;
    Coro::Sched sched;
    QuietRoot root;
    TestOrbitCamera orbit{root.get()};
    Interpolation::Manager manager{sched, root.get(), orbit.get(), [this] { return time; }};
};

TEST_F(ManagerTest, FirstAnimationOfARunHasHandleOne)
{
    // The "threadsafe" style re-runs the test binary for the child, so the static handle counter
    // starts fresh there. A forked child would inherit the counter from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process: nothing has taken a handle yet.
    EXPECT_EXIT(
        {
            std::vector<Recorder::Step> own;
            Recorder first(own, 1, 0);
            Recorder second(own, 1, 0);
            std::exit(first.handle == 1 && second.handle == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ManagerTest, HandlesFollowCreationOrderWhateverWasStopped)
{
    auto a = add(1, 100);
    auto b = add(1, 100);
    // Removing `b` does not hand its handle back; `c` still takes the next number.
    manager.remove(b->handle, false);
    auto c = add(1, 100);
    EXPECT_EQ(b->handle, a->handle + 1);
    EXPECT_EQ(c->handle, b->handle + 1);
    // The counter holds the last handle given out, not the next one.
    EXPECT_EQ(Interpolation::Controller::next_handle, c->handle);
}

TEST_F(ManagerTest, WaitsUntilItsStartThenRunsAndEnds)
{
    // Starts at 101 and lasts 2. At 100.5 nothing is applied. At 102 progress is (102 - 101) / 2 =
    // 0.5, giving 15. At 103 the animation ends at 20 and is finalised.
    auto c = add(2, 101);
    update_at(100.5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(c->progress, 0.0);
    update_at(102);
    EXPECT_DOUBLE_EQ(c->progress, 0.5);
    EXPECT_DOUBLE_EQ(c->last, 15.0);
    update_at(103);
    EXPECT_EQ(c->progress, 1.0);
    EXPECT_EQ(c->last, 20.0);
    EXPECT_EQ(c->finalised, 1);
    // Gone: nothing more is applied, and removal finds nothing.
    update_at(104);
    EXPECT_EQ(log.size(), 2u);
    // Removing an unknown handle returns progress 0 and does not finalise again.
    EXPECT_EQ(manager.remove(c->handle, true), 0.0);
    EXPECT_EQ(c->finalised, 1);
}

TEST_F(ManagerTest, ZeroDurationAppliesTheEndValueOnceAndIsGone)
{
    // A zero or negative duration applies the end value on the first update at its start, and then
    // the controller is gone.
    for (double duration : {0.0, -1.0}) {
        log.clear();
        auto c = add(duration, 100);
        update_at(100);
        update_at(101);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].value, 20.0);
        EXPECT_EQ(c->finalised, 1);
        EXPECT_EQ(c.use_count(), 1);
    }
}

TEST_F(ManagerTest, InvalidControllerIsDroppedWithoutFinalise)
{
    auto c = add(10, 100);
    auto other = add(10, 100);
    // Marked invalid before its first step. The update logs it, drops it unfinalised, and still
    // steps the other controller.
    c->valid = false;
    ClogCapture clog;
    update_at(101);
    EXPECT_NE(clog.text().find("(update)\tinvalid controller, killing id controller:" + std::to_string(c->handle) + "\n"),
              std::string::npos)
        << clog.text();
    EXPECT_EQ(c->finalised, 0);
    EXPECT_EQ(c.use_count(), 1);
    EXPECT_EQ(stepped(), std::vector<std::uint64_t>{other->handle});
}

TEST_F(ManagerTest, RemoveFinalisesEvenAnInvalidController)
{
    auto c = add(10, 100);
    update_at(104);
    c->valid = false;
    // At 104 progress is 0.4. `remove` returns that value, then finalises, which brings the value
    // to 20 and progress to 1 even though the controller is invalid.
    EXPECT_DOUBLE_EQ(manager.remove(c->handle, true), 0.4);
    EXPECT_EQ(c->finalised, 1);
    EXPECT_EQ(c->last, 20.0);
    EXPECT_EQ(c->progress, 1.0);
}

TEST_F(ManagerTest, RemoveWithoutFinaliseLeavesTheTarget)
{
    auto c = add(10, 100);
    update_at(105);
    // At 105 progress is 0.5 and 15 stays applied. A second removal finds nothing and returns 0.
    EXPECT_DOUBLE_EQ(manager.remove(c->handle, false), 0.5);
    EXPECT_EQ(c->finalised, 0);
    EXPECT_DOUBLE_EQ(c->last, 15.0);
    EXPECT_EQ(manager.remove(c->handle, false), 0.0);
}

TEST_F(ManagerTest, StepsInAscendingHandleOrderAtOneTime)
{
    auto a = add(10, 100);
    auto b = add(20, 100);
    auto c = add(40, 100);
    // All three are stepped at 110. Durations of 10, 20 and 40 give progress 1, 0.5 and 0.25,
    // applied in ascending handle order.
    update_at(110);
    EXPECT_EQ(stepped(), (std::vector<std::uint64_t>{a->handle, b->handle, c->handle}));
    EXPECT_EQ(a->progress, 1.0);
    EXPECT_DOUBLE_EQ(b->progress, 0.5);
    EXPECT_DOUBLE_EQ(c->progress, 0.25);
}

TEST_F(ManagerTest, AFailingControllerEndsAloneWithAWarning)
{
    struct Case {
        const char* what;
        bool in_effector;
        double at;
    };
    // The effector fails on the first step at 101. The finalise fails at 120, after the 10-second
    // animation from 100 has ended.
    for (const Case& k : {Case{"effector broke", true, 101}, Case{"finalise broke", false, 120}}) {
        SCOPED_TRACE(k.what);
        log.clear();
        auto failing = add(10, 100);
        auto other = add(20, 100);
        failing->throw_in_effector = k.in_effector;
        failing->throw_in_finalise = !k.in_effector;
        ClogCapture clog;
        EXPECT_NO_THROW(update_at(k.at));
        EXPECT_NE(clog.text().find("killing id controller:" + std::to_string(failing->handle) + ": " + k.what),
                  std::string::npos)
            << clog.text();
        // The failing controller has been dropped, while `other` was stepped and goes on.
        EXPECT_EQ(failing.use_count(), 1);
        EXPECT_EQ(stepped(), std::vector<std::uint64_t>{other->handle});
        // The other one goes on to its end.
        update_at(200);
        EXPECT_EQ(other->last, 20.0);
        EXPECT_EQ(other->finalised, 1);
    }
}

TEST_F(ManagerTest, AnEasedValueThatIsNotFiniteEndsTheAnimationUnapplied)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double to;  // of a linear curve from 0 over one second from 100
        double at;
        const char* value;
    };
    // A linear curve from 0 to `to` over one second. At 100.5 a target of 1e39 gives 5e+38, which
    // is finite as a double and is still refused.
    const Case cases[] = {
        {1e39, 100.5, "5e+38"}, {1e39, 101, "1e+39"}, {inf, 100.5, "inf"}, {-inf, 101, "-inf"}, {nan, 100.5, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.at));
        log.clear();
        auto failing = add(1, 100);
        failing->interpolator = Interpolation::Manager::create_interpolator("linear", 0, c.to);
        auto other = add(1, 100);
        ClogCapture clog;
        update_at(c.at);
        // Exactly one warning per case, so the refused value is reported once and not applied.
        EXPECT_EQ(count_of(clog.text(), "\n"), 1u) << clog.text();
        EXPECT_NE(clog.text().find("killing id controller:" + std::to_string(failing->handle) +
                                   ": eased value is not a finite number: " + c.value + "\n"),
                  std::string::npos)
            << clog.text();
        EXPECT_EQ(failing.use_count(), 1);
        EXPECT_EQ(stepped(), std::vector<std::uint64_t>{other->handle});
        // Removes `other` so it does not step during the next case.
        manager.remove(other->handle, false);
    }
}

TEST_F(ManagerTest, RemoveWithAFailingFinaliseStillRemoves)
{
    auto c = add(10, 100);
    // At 102 progress is 0.2. The removal below returns that value even though the finalise
    // throws.
    update_at(102);
    c->throw_in_finalise = true;
    ClogCapture clog;
    double progress = -1;
    EXPECT_NO_THROW(progress = manager.remove(c->handle, true));
    EXPECT_DOUBLE_EQ(progress, 0.2);
    EXPECT_NE(clog.text().find("finalise broke"), std::string::npos);
    EXPECT_EQ(c.use_count(), 1);
}

TEST_F(ManagerTest, AddKeepsAnEntryAlreadyUnderTheHandle)
{
    auto c = add(10, 100);
    // Adding the same controller again keeps the existing entry, so the update at 105 logs a
    // single step.
    manager.add(c);
    update_at(105);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ManagerTest, NowReadsTheManagersClock)
{
    time = 42.5;
    EXPECT_EQ(manager.now(), 42.5);
}

} // namespace
