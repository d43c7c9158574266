// interpolation.stop_anims as scripts call it, through the scheduler.

#include "coro/sched.h"
#include "coro/wait_on.h"
#include "interpolation/lua/interpolation_module.h"
#include "interpolation/manager.h"
#include "support/orbit_camera.h"
#include "support/quiet_root.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A controller on a number, from 10 to 20.
class Target : public Interpolation::Controller {
public:
    // The base is given a duration of `duration` and a start time of `start`, and the curve is
    // linear from 10 to 20. With a duration of 10 from 0 and a clock at 5, progress is 0.5 and the
    // applied value is 15.
    Target(double duration, double start) : Controller(duration, start)
    {
        interpolator = Interpolation::Manager::create_interpolator("linear", 10, 20);
    }
    // Stores each applied value so the checks can tell whether a stop left 15 or went on to the
    // end value 20.
    void effector(double v) override { value = v; }

    // -1 stands for "nothing applied yet", a value outside the 10 to 20 range.
    double value = -1.0;
};

// Runs scripts through a real scheduler whose Lua state has the interpolation module bound to this
// fixture's manager.
class StopAnimsTest : public ::testing::Test {
protected:
    StopAnimsTest()
    {
        // The module's opener is registered with the scheduler, so the `interpolation` table a
        // task sees acts on `manager` and `waits` from this fixture.
        sched.register_module([this](lua_State* L) { luaopen_interpolation(L, *waits, manager); });
        // Errors raised by tasks are collected here instead of failing at once. Each test that
        // checks them expects this list to stay empty.
        sched.signal_error.connect([this](std::string_view message, lua_State*) { errors.emplace_back(message); });
    }

    // A running animation: half way at the time of the test's update.
    std::shared_ptr<Target> running()
    {
        // Starts at 0 and lasts 10, so the fixture clock at 5 makes the manager's next update land
        // halfway.
        auto target = std::make_shared<Target>(10, 0);
        // While the manager keeps the controller, `use_count` is 2. It drops to 1 once the manager
        // has let go of it.
        manager.add(target);
        return target;
    }

    // Runs `source` as a task to its end; it leaves its answer in the global
    // `result`, rendered as "key=value,..." in ascending key order.
    std::string run(const std::string& source)
    {
        // The appended code sorts the keys so the text does not depend on table order. `%.0f`
        // prints large handles in full instead of in exponent form, and `%.17g` prints progress
        // without rounding.
        sched.new_task(source + R"(
            local keys = {}
            for k in pairs(result) do keys[#keys + 1] = k end
            table.sort(keys)
            local parts = {}
            for _, k in ipairs(keys) do parts[#parts + 1] = string.format("%.0f=%.17g", k, result[k]) end
            rendered = table.concat(parts, ","))",
                       "test");
        // Steps the scheduler until `iter` reports 0, which lets the task finish before `rendered`
        // is read.
        while (sched.iter() != 0) {
        }
        lua_State* L = sched.state();
        lua_getglobal(L, "rendered");
        const std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
        lua_pop(L, 1);
        return text;
    }

    // The handle as decimal text, which is pasted into the Lua source as a number literal.
    std::string key(const std::shared_ptr<Target>& target) { return std::to_string(target->handle); }

    // The manager's clock. At 5.0 a controller from 0 lasting 10 is at progress 0.5.
    double time = 5.0;
    QuietRoot root;
    Coro::Sched sched;
    std::shared_ptr<Coro::WaitOnCall> waits = std::make_shared<Coro::WaitOnCall>();
    TestOrbitCamera orbit{root.get()};
    // The manager reads time only through this lambda, so changing `time` moves its clock.
    Interpolation::Manager manager{sched, root.get(), orbit.get(), [this] { return time; }};
    std::vector<std::string> errors;
};

TEST_F(StopAnimsTest, StopsRunningAnimations)
{
    struct Case {
        const char* flag;
        double value_after; // what the target holds afterwards
    };
    // A true or 1 flag finalises, so the target ends at 20. A false or nil flag leaves the 15 that
    // the update applied. Every case reports progress 0.5.
    for (const Case& c : {Case{"true", 20.0}, Case{"false", 15.0}, Case{"nil", 15.0}, Case{"1", 20.0}}) {
        SCOPED_TRACE(c.flag);
        auto target = running();
        // Applies 15 to the new target, and the stop then reports progress 0.5.
        manager.update();
        EXPECT_EQ(run("result = interpolation.stop_anims({{" + key(target) + "}}, " + c.flag + ")"),
                  key(target) + "=0.5");
        EXPECT_EQ(target->value, c.value_after);
        EXPECT_EQ(target.use_count(), 1) << "stopped for good";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(StopAnimsTest, ReportsWhatEachHandleHad)
{
    // `a` and `b` are stepped to 0.5. `fresh` is added after the update and has no progress yet.
    auto a = running();
    auto b = running();
    manager.update();
    auto fresh = running();
    const std::string ha = key(a);
    const std::string hb = key(b);
    const std::string hf = key(fresh);
    struct Case {
        std::string call;
        std::string result;
    };
    // The cases run in order on shared state. In the duplicate case the first lookup stops `a`,
    // and the second finds nothing; it reports 0 under the same key, which overwrites the earlier
    // 0.5.
    const Case cases[] = {
        {"{{" + hf + "}}, true", hf + "=0"},              // made this frame, before any step
        {"{{}}, true", ""},                               // an empty list: an empty table
        {"{{" + ha + ", " + ha + "}}, false", ha + "=0"}, // listed twice: found only the first time
        {"{{'" + hb + "'}}, false", hb + "=0.5"},         // a numeric string converts
        {"{{true}}, false", "0=0"},                       // not a number: handle 0
        {"{{123456789}}, true", "123456789=0"},           // no such animation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(run("result = interpolation.stop_anims(" + c.call + ")"), c.result);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(StopAnimsTest, HandlesFrom2To63ComeBackExactly)
{
    // `next_handle` is a static counter shared by every controller. It is restored below so later
    // handles go on from where they were.
    const std::uint64_t saved = Interpolation::Controller::next_handle;
    // Each new controller takes the incremented counter. From 2^63 - 1 this gives `high` 2^63 and
    // `higher` 2^63 + 1.
    Interpolation::Controller::next_handle = (std::uint64_t(1) << 63) - 1;
    auto high = running();
    auto higher = running();
    Interpolation::Controller::next_handle = saved;
    ASSERT_EQ(high->handle, std::uint64_t(1) << 63);
    manager.update();
    // 2^63 + 1 has no double of its own: it reads as 2^63, which is found once.
    EXPECT_EQ(run("result = interpolation.stop_anims({{2^63, 2^63 + 2048, 2^64 - 2048}}, true)"),
              "9223372036854775808=0.5,9223372036854777856=0,18446744073709549568=0");
    EXPECT_EQ(high->value, 20.0);
    EXPECT_EQ(high.use_count(), 1);
    EXPECT_EQ(higher.use_count(), 2) << "2^63 + 1 is not named by any of the numbers";
}

TEST_F(StopAnimsTest, WrongArgumentsRaiseParameterNotATable)
{
    auto target = running();
    // Each string follows the function inside `pcall`. The empty string calls `stop_anims` with no
    // arguments at all.
    for (const char* arguments : {"5", "{}", "{5}", "{nil, {1}}", "nil", "'x'", ""}) {
        SCOPED_TRACE(arguments);
        // A comma is added only when there are arguments to pass.
        const std::string call = std::string("interpolation.stop_anims") + (*arguments ? ", " : "") + arguments;
        // `message` holds the error text, or 'no error' when the call did not raise.
        sched.new_task("local ok, e = pcall(" + call + ")\nmessage = ok and 'no error' or e", "test");
        while (sched.iter() != 0) {
        }
        lua_State* L = sched.state();
        lua_getglobal(L, "message");
        EXPECT_STREQ(lua_tostring(L, -1), "Parameter not a table");
        lua_pop(L, 1);
    }
    // The manager still holds the controller, so none of the refused calls removed anything.
    EXPECT_EQ(target.use_count(), 2) << "nothing was stopped";
}

} // namespace
