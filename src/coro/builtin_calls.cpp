#include "coro/detail/builtin_calls.h"

#include "luaR/lua_number.h"
#include "coro/sched.h"
#include "core/checked_numbers.h"
#include "core/timer.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Coro {
namespace {

// "yield": resume in the next pass, with no results. Plain: it reads nothing.
class YieldCall : public SystemCall {
public:
    explicit YieldCall(const std::string& name)
        : SystemCall(name, Serving::plain)
    {
    }

    void operator()(const std::shared_ptr<Task>& task, stackcheck&) override
    {
        sched->schedule(task);
    }
};

// "delay": park the caller until the clock has passed now + seconds. Sleepers
// are woken at the start of a pass; those due at the same tick are woken in
// the order of their calls. They are kept by wake time, so a pass costs
// nothing for each sleeper that is not yet due.
class SleepCall : public SystemCall, public Parking, public sigc::trackable {
public:
    explicit SleepCall(const std::string& name)
        : SystemCall(name)
    {
        clock(); // the shared clock runs from the moment the scheduler exists
    }

    void registered() override
    {
        sched->signal_tick.connect(sigc::mem_fun(*this, &SleepCall::awaken));
        sched->add_parking(*this);
    }

    void operator()(const std::shared_ptr<Task>& task, stackcheck&) override
    {
        // A time of 0 or less wakes the task at the next pass; an infinite
        // one parks it until something else (an interrupt) wakes it.
        const double wake = clock() + checked::seconds(lua_tonumber(task->thread, 1), "SleepCall: seconds");
        sleeping.emplace(wake, Sleeper{calls++, task});
    }

    bool release(const std::shared_ptr<Task>& task) override
    {
        const auto found = std::find_if(sleeping.begin(), sleeping.end(), [&task](const auto& entry) {
            return entry.second.task.lock() == task;
        });
        if (found == sleeping.end())
            return false;
        sleeping.erase(found);
        return true;
    }

    // With nobody asleep the pass reads no clock.
    void awaken()
    {
        if (sleeping.empty())
            return;
        const double now = clock();
        const auto end = sleeping.upper_bound(now);
        if (end == sleeping.begin())
            return;
        due.clear();
        for (auto entry = sleeping.begin(); entry != end; ++entry)
            due.push_back(entry->second);
        sleeping.erase(sleeping.begin(), end);
        std::sort(due.begin(), due.end(),
                  [](const Sleeper& a, const Sleeper& b) { return a.call < b.call; });
        for (const Sleeper& sleeper : due)
            if (auto task = sleeper.task.lock())
                sched->schedule(task);
    }

private:
    struct Sleeper {
        std::uint64_t call; // the order of the "delay" calls
        std::weak_ptr<Task> task;
    };

    timer::Timer clock;
    std::uint64_t calls = 0;
    // By wake time.
    std::multimap<double, Sleeper> sleeping;
    std::vector<Sleeper> due;
};

// "gettid": answers the caller's id at once. Plain: it reads nothing and
// pushes one number.
class GettidCall : public SystemCall {
public:
    explicit GettidCall(const std::string& name)
        : SystemCall(name, Serving::plain)
    {
    }

    void operator()(const std::shared_ptr<Task>& task, stackcheck& guard) override
    {
        guard.clear();
        lua_pushnumber(task->thread, task->id);
        sched->schedule_immediate(task);
    }
};

// "new_task": starts a task from the last argument and answers its id at once.
class NewtaskCall : public SystemCall {
public:
    using SystemCall::SystemCall;
    void operator()(const std::shared_ptr<Task>& task, stackcheck& guard) override
    {
        const std::uint32_t id = sched->new_task(task->thread);
        guard.clear();
        lua_pushnumber(task->thread, id);
        sched->schedule_immediate(task);
    }
};

// "wait": park the caller until the task it names ends; it resumes in the
// pass after. At most one task waits for a given task.
class WaitCall : public SystemCall, public Parking, public sigc::trackable {
public:
    using SystemCall::SystemCall;

    void registered() override
    {
        sched->signal_exit.connect(sigc::mem_fun(*this, &WaitCall::notify_waiting));
        sched->add_parking(*this);
    }

    bool release(const std::shared_ptr<Task>& task) override
    {
        const auto found = std::find_if(waiters.begin(), waiters.end(), [&task](const auto& entry) {
            return entry.second.lock() == task;
        });
        if (found == waiters.end())
            return false;
        waiters.erase(found);
        return true;
    }

    void operator()(const std::shared_ptr<Task>& task, stackcheck&) override
    {
        lua_State* L = task->thread;
        const std::uint32_t id = luaR::to_uint32(lua_tonumber(L, 1));
        if (id == 0 && !lua_isnumber(L, 1)) {
            const int type = lua_type(L, 1);
            throw std::runtime_error(std::string("task id should be number, not ") +
                                     lua_typename(L, type == LUA_TNONE ? LUA_TNIL : type));
        }
        sched->get_task(id);

        const auto found = waiters.find(id);
        if (found != waiters.end()) {
            if (auto waiter = found->second.lock())
                throw std::runtime_error("task " + std::to_string(waiter->id) +
                                         " is already waiting on task " + std::to_string(id));
        }
        waiters[id] = task;
    }

    void notify_waiting(std::shared_ptr<Task> ended)
    {
        const auto found = waiters.find(ended->id);
        if (found == waiters.end())
            return;
        if (auto waiter = found->second.lock())
            sched->schedule(waiter);
        waiters.erase(found);
    }

private:
    std::map<std::uint32_t, std::weak_ptr<Task>> waiters;
};

} // namespace

void register_builtin_calls(Sched& sched)
{
    sched.register_call(std::make_shared<YieldCall>("yield"));
    sched.register_call(std::make_shared<SleepCall>("delay"));
    sched.register_call(std::make_shared<GettidCall>("gettid"));
    sched.register_call(std::make_shared<NewtaskCall>("new_task"));
    sched.register_call(std::make_shared<WaitCall>("wait"));
}

} // namespace Coro
