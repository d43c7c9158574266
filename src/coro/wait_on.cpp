#include "coro/wait_on.h"

#include "coro/detail/protected_call.h"
#include "core/logging.h"
#include "luaR/lua_number.h"

#include <algorithm>
#include <stdexcept>

namespace Coro {

std::uint64_t Waitable::next_handle = 1;

Waitable::Waitable()
    : handle(next_handle++)
{
}

Waitable::~Waitable() = default;

void Waitable::query(lua_State*, stackcheck&)
{
}

void Waitable::describe(lua_State*, stackcheck&)
{
}

void Waitable::push_description(lua_State* L, stackcheck& guard, const char* name) const
{
    guard.clear();
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, static_cast<lua_Number>(handle));
    lua_setfield(L, -2, "handle");
    lua_pushstring(L, name);
    lua_setfield(L, -2, "name");
}

namespace {

// A handle argument. A number 0 passes here and fails later as a handle that
// names no object.
std::uint64_t read_handle(lua_State* L, int index)
{
    const std::uint64_t handle = luaR::to_uint64(lua_tonumber(L, index));
    if (handle == 0 && !lua_isnumber(L, index))
        throw std::runtime_error("handle was not a number");
    return handle;
}

} // namespace

// A companion call of "wait_on2", served through the call that owns the waitables.
class CompanionCall : public SystemCall {
protected:
    CompanionCall(const std::string& name, WaitOnCall& owner)
        : SystemCall(name), owner(owner)
    {
    }

    WaitOnCall& owner;
};

// "describe" and "query": the waitable named by argument 1 answers for itself.
class AskCall : public CompanionCall {
public:
    using question = void (Waitable::*)(lua_State*, stackcheck&);

    AskCall(const std::string& name, WaitOnCall& owner, question ask)
        : CompanionCall(name, owner), ask(ask)
    {
    }

    void operator()(std::shared_ptr<Task> task, stackcheck& guard) override
    {
        const std::shared_ptr<Waitable> waitable = owner.get_waitable(read_handle(task->thread, 1));
        ((*waitable).*ask)(task->thread, guard);
        sched->schedule_immediate(task);
    }

private:
    question ask;
};

class DescribeCall : public AskCall {
public:
    explicit DescribeCall(WaitOnCall& owner)
        : AskCall("describe", owner, &Waitable::describe)
    {
    }
};

class QueryCall : public AskCall {
public:
    explicit QueryCall(WaitOnCall& owner)
        : AskCall("query", owner, &Waitable::query)
    {
    }
};

// "destroy": drops the waitable named by the last argument.
class DestroyCall : public CompanionCall {
public:
    explicit DestroyCall(WaitOnCall& owner)
        : CompanionCall("destroy", owner)
    {
    }

    void operator()(std::shared_ptr<Task> task, stackcheck&) override
    {
        lua_State* L = task->thread;
        owner.destroy_waitable(read_handle(L, std::max(lua_gettop(L), 1)));
        sched->schedule_immediate(task);
    }
};

// "interrupt": wakes the task named by argument 1 with the message of argument 2.
class InterruptCall : public CompanionCall {
public:
    explicit InterruptCall(WaitOnCall& owner)
        : CompanionCall("interrupt", owner)
    {
    }

    void operator()(std::shared_ptr<Task> task, stackcheck&) override
    {
        lua_State* L = task->thread;
        const std::uint32_t id = luaR::to_uint32(lua_tonumber(L, 1));
        if (id == 0 && !lua_isnumber(L, 1))
            throw std::runtime_error("task_id was not a number");
        if (lua_type(L, 2) != LUA_TSTRING)
            throw std::runtime_error("message was not a string");
        size_t length = 0;
        const char* message = lua_tolstring(L, 2, &length);
        owner.interrupted(id, std::string(message, length));
        sched->schedule_immediate(task);
    }
};

WaitOnCall::WaitOnCall()
    : SystemCall("wait_on2")
{
}

WaitOnCall::~WaitOnCall() = default;

void WaitOnCall::registered()
{
    tick_connection = sched->signal_tick.connect(sigc::mem_fun(*this, &WaitOnCall::notify_result));
    sched->add_parking(*this);
    describe_call = std::make_shared<DescribeCall>(*this);
    sched->register_call(describe_call);
    query_call = std::make_shared<QueryCall>(*this);
    sched->register_call(query_call);
    destroy_call = std::make_shared<DestroyCall>(*this);
    sched->register_call(destroy_call);
    interrupt_call = std::make_shared<InterruptCall>(*this);
    sched->register_call(interrupt_call);
}

// The task counts as parked from the start, so that events of the handles
// already registered are gathered while the later ones are. A call that fails
// part-way undoes the waits it made, so that its handles stay free for other
// tasks.
void WaitOnCall::operator()(std::shared_ptr<Task> task, stackcheck&)
{
    lua_State* L = task->thread;
    const int count = lua_gettop(L);
    parked.insert(task);
    try {
        for (int i = 1; i <= count; ++i)
            wait_on(task, read_handle(L, i));
    } catch (...) {
        end_waits(task);
        throw;
    }
}

void WaitOnCall::wait_on(const std::shared_ptr<Task>& task, std::uint64_t handle)
{
    if (handle_waiters.count(handle))
        throw std::runtime_error("WaitOnCall::operator() handle: " + std::to_string(handle) + " already in use!");
    const std::shared_ptr<Waitable> waitable = get_waitable(handle);
    waitable->on_wait();
    handle_waiters.emplace(handle, task);
    waits.emplace(task, handle);
    waitable->connection = waitable->signal.connect(sigc::bind<0>(sigc::mem_fun(*this, &WaitOnCall::notified), handle));
}

// An interrupt replaces the events gathered for the task but not yet
// delivered: the task wakes once, with the interrupt.
bool WaitOnCall::release(const std::shared_ptr<Task>& task)
{
    if (!parked.count(task))
        return false;
    end_waits(task);
    return true;
}

void WaitOnCall::end_waits(const task_key& task)
{
    parked.erase(task);
    notifications.erase(task);
    const auto range = waits.equal_range(task);
    std::vector<std::uint64_t> handles;
    for (auto wait = range.first; wait != range.second; ++wait)
        handles.push_back(wait->second);
    waits.erase(range.first, range.second);
    for (const std::uint64_t handle : handles) {
        const std::shared_ptr<Waitable> waitable = get_waitable(handle);
        waitable->cancel_wait();
        waitable->connection.disconnect();
        handle_waiters.erase(handle);
    }
}

std::uint64_t WaitOnCall::add_waitable(std::shared_ptr<Waitable> waitable)
{
    const std::uint64_t handle = waitable->handle;
    waitables.emplace(handle, std::move(waitable));
    return handle;
}

std::shared_ptr<Waitable> WaitOnCall::get_waitable(std::uint64_t handle) const
{
    const auto found = waitables.find(handle);
    if (found == waitables.end())
        throw std::runtime_error("WaitOnCall::get_waitable() Unknown handle: " + std::to_string(handle));
    return found->second;
}

std::weak_ptr<Task> WaitOnCall::get_task(std::uint64_t handle) const
{
    const auto found = handle_waiters.find(handle);
    if (found == handle_waiters.end())
        throw std::runtime_error("WaitOnCall::get_task() Unknown handle: " + std::to_string(handle));
    return found->second;
}

// A waiter whose task has ended counts as no waiter: its waits end here.
void WaitOnCall::destroy_waitable(std::uint64_t handle)
{
    const auto waiter = handle_waiters.find(handle);
    if (waiter != handle_waiters.end()) {
        const task_key task = waiter->second;
        if (const auto live = task.lock())
            throw std::runtime_error("WaitOnCall::destroy_waitable() Handle " + std::to_string(handle) +
                                     " is being waited on by task " + std::to_string(live->id));
        end_waits(task);
    }
    waitables.erase(handle);
}

// An event emitted while a wait is ending (from a cancel_wait) is dropped:
// that task has had its wake-up.
void WaitOnCall::notified(std::uint64_t handle, const std::string& event)
{
    const task_key task = get_task(handle);
    if (parked.count(task))
        notifications[task].emplace_back(handle, event);
}

void WaitOnCall::notify_result()
{
    if (notifications.empty())
        return;
    std::map<task_key, std::vector<notification>, by_owner> gathered;
    gathered.swap(notifications);
    for (const auto& [key, events] : gathered) {
        const std::shared_ptr<Task> task = key.lock();
        end_waits(key);
        if (!task) {
            VRDN_WARNING << "AWOOOGAH! bad task in aggregate_notifications";
            continue;
        }
        deliver(task, events);
    }
}

// Only a parked task can be interrupted: one that is running or already due
// to run has its wake-up, and a second one would resume it twice.
void WaitOnCall::interrupted(std::uint32_t id, const std::string& message)
{
    const std::shared_ptr<Task> task = sched->get_task(id);
    if (!sched->unpark(task))
        throw std::runtime_error("task " + std::to_string(id) + " is not parked: nothing to interrupt");
    deliver(task, {{0, message}});
}

// The results of a wait: {{handle = h, signal = s}, ...}; an interrupt's,
// with no handle: {{signal = message}}. The task is parked, not running, so
// a script's finaliser that fails while they are made fails the task.
void WaitOnCall::deliver(const std::shared_ptr<Task>& task, const std::vector<notification>& events)
{
    const auto push = [&events](lua_State* L) {
        lua_createtable(L, static_cast<int>(events.size()), 0);
        int position = 1;
        for (const auto& [handle, event] : events) {
            lua_createtable(L, 0, 2);
            if (handle != 0) {
                lua_pushnumber(L, static_cast<lua_Number>(handle));
                lua_setfield(L, -2, "handle");
            }
            lua_pushlstring(L, event.data(), event.size());
            lua_setfield(L, -2, "signal");
            lua_rawseti(L, -2, position++);
        }
        return 1;
    };
    std::string error;
    if (run_protected(task->thread, 0, push, error) != 0)
        sched->fail(task, error.c_str());
    else
        sched->schedule(task);
}

} // namespace Coro
