/*
 * Tests the keyboard device that scripts make with create_device: key releases dispatched to the
 * handler come back from wait_on2 on the newest device, each named by event_name, where Escape
 * gives "exit" and the other keys shown give an empty signal. Each test starts a script, steps the
 * scheduler with iter or runs it to the end with run, then reads the script's globals back.
 */
#include "frontend/shell/window/keyboard.h"

#include "coro/sched_fixture.h"
#include "os/x11/keys.h"

#include <OIS/OISKeyboard.h>

namespace {

// A scheduler with "wait_on2" and "create_device" over one handler. Scripts
// see `show(results)`, which writes a result array as "handle:signal,...".
class KeyboardTest : public SchedTest {
protected:
    KeyboardTest()
    {
        os::track_keyboard(nullptr);
        sched.register_call(wait_call);
        // The device call is handed the same wait call that is registered as wait_on2, so a device
        // it makes is one that wait_on2 can block on, fed by `handler`.
        sched.register_call(std::make_shared<Keyboard::CreateDeviceCall>("create_device", *wait_call, handler));
        luaL_dostring(sched.state(), "function show(r) local s = {}"
                                     " for i, e in ipairs(r) do s[i] = tostring(e.handle) .. ':' .. e.signal end"
                                     " return table.concat(s, ',') end");
    }

    // The dispatch must report the release as taken, even when no device exists.
    void release(OIS::KeyCode key) { EXPECT_TRUE(handler.dispatch_key_released(OIS::KeyEvent(nullptr, key, 0))); }

    std::shared_ptr<Coro::WaitOnCall> wait_call = std::make_shared<Coro::WaitOnCall>();
    Keyboard::Handler handler;
};

} // namespace

TEST_F(KeyboardTest, EventNamesOfKeys)
{
    EXPECT_EQ(Keyboard::event_name(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 27)), "exit");
    EXPECT_EQ(Keyboard::event_name(OIS::KeyEvent(nullptr, OIS::KC_V, 'v')), "");
    EXPECT_EQ(Keyboard::event_name(OIS::KeyEvent(nullptr, OIS::KC_A, 'a')), "");
    EXPECT_EQ(Keyboard::event_name(OIS::KeyEvent(nullptr, OIS::KC_LCONTROL, 0)), "");
}

TEST_F(KeyboardTest, ReleasesWakeTheWaitingTaskInOrder)
{
    release(OIS::KC_ESCAPE); // before any device: no effect
    start("device = dulo.create_device() got = show(dulo.wait_on2(device))");
    sched.iter();
    // All three releases arrive before the task resumes; wait_on2 returns them together, in order,
    // each with the device's handle.
    release(OIS::KC_ESCAPE);
    release(OIS::KC_V);
    release(OIS::KC_A);
    run();
    const std::string handle = std::to_string(static_cast<unsigned>(number("device")));
    EXPECT_EQ(text("got"), handle + ":exit," + handle + ":," + handle + ":");
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyboardTest, HandlesCountOnWithTheOtherWaitables)
{
    // next_handle is shared by every kind of waitable, so the two devices take the next two
    // values, whatever earlier tests used.
    const std::uint64_t next = Coro::Waitable::next_handle;
    start("first = dulo.create_device() second = dulo.create_device()");
    run();
    EXPECT_EQ(number("first"), static_cast<double>(next));
    EXPECT_EQ(number("second"), static_cast<double>(next + 1));
    EXPECT_EQ(Coro::Waitable::next_handle, next + 2);
}

TEST_F(KeyboardTest, OnlyTheNewestDeviceHearsKeys)
{
    start("old = dulo.create_device() new = dulo.create_device()"
          " dulo.new_task(function() got_old = show(dulo.wait_on2(old)) end)"
          " got_new = show(dulo.wait_on2(new))");
    // One step lets the main task wait on the new device, the next lets the side task wait on the
    // old one.
    sched.iter();
    sched.iter();
    release(OIS::KC_ESCAPE);
    sched.iter();
    EXPECT_EQ(text("got_new"), std::to_string(static_cast<unsigned>(number("new"))) + ":exit");
    EXPECT_EQ(text("got_old"), "<nil>");
}

TEST_F(KeyboardTest, ReleaseWhileNobodyWaitsIsLost)
{
    start("device = dulo.create_device() dulo.yield() got = show(dulo.wait_on2(device))");
    sched.iter();
    release(OIS::KC_ESCAPE); // the task has not begun to wait
    sched.iter();
    sched.iter();
    // Only this release, sent while the task waits, is returned; A's signal is empty, so nothing
    // follows the colon.
    release(OIS::KC_A);
    sched.iter();
    EXPECT_EQ(text("got"), std::to_string(static_cast<unsigned>(number("device"))) + ":");
}

TEST_F(KeyboardTest, DestroyedDeviceLeavesTheHandlerWithNone)
{
    start("device = dulo.create_device() dulo.destroy(device)");
    run();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(handler.device.expired());
    release(OIS::KC_ESCAPE);
}

TEST_F(KeyboardTest, DescribeAndQueryAnswerNothing)
{
    // select('#', ...) counts the returned values, so n is zero only if both calls return none.
    start("device = dulo.create_device() n = select('#', dulo.describe(device)) + select('#', dulo.query(device))");
    run();
    EXPECT_EQ(number("n"), 0);
    EXPECT_TRUE(errors.empty());
}
