#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_FRAME_FIXTURE_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_FRAME_FIXTURE_H

#include "coro/sched_fixture.h"

#include "achievements/achievements_lua_module.h"
#include "achievements/manager.h"
#include "coro/wait_on.h"
#include "frontend/scriptable/create_timer.h"
#include "frontend/scriptable/get_achievement_manager_handle.h"
#include "support/test_support.h"

#include <memory>

// What the programs make before the scheduler: the frame signal and the
// achievements store on a file of a fresh data folder. A base of its own,
// so that it outlives the scheduler.
struct FrameObjects {
    FrameObjects() { boost::filesystem::create_directories(data.base()); }

    ScopedFolder data{"XDG_DATA_HOME"};
    sigc::signal<void> frame_signal;
    ClogCapture log;
    achievements::Manager store{data.base() / "achievements.cfg"};
};

// A scheduler with "wait_on2", "create_timer", "get_achievement_manager_handle"
// and the achievements_lua table, run frame by frame. Scripts also see
// show(results), which writes a result array as "handle:signal,...".
class FrameTest : protected FrameObjects, public SchedTest {
protected:
    FrameTest()
    {
        Coro::Task::next_id = 0;
        Coro::Waitable::next_handle = 1;
        sched.register_call(waitables);
        sched.register_call(std::make_shared<Scriptable::CreateTimerCall>(*waitables, frame_signal));
        sched.register_call(std::make_shared<Scriptable::GetAchievementManagerHandle>(*waitables, store));
        sched.register_module([this](lua_State* L) { luaopen_achievements(L, store); });
        luaL_dostring(sched.state(), "function show(r) local s = {}"
                                     " for i, e in ipairs(r) do s[i] = tostring(e.handle) .. ':' .. e.signal end"
                                     " return table.concat(s, ',') end");
    }

    // One frame as the programs run it: the frame signal, one pass, then the
    // store announces.
    void frame()
    {
        frame_signal();
        sched.iter();
        store.update();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }

    std::shared_ptr<Coro::WaitOnCall> waitables = std::make_shared<Coro::WaitOnCall>();
};

#endif
