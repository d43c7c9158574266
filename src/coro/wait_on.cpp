#include "coro/wait_on.h"

#include "coro/detail/protected_call.h"
#include "core/logging.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"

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

void Waitable::push_description(lua_State* L, stackcheck& guard, std::string_view name) const
{
    guard.clear();
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, static_cast<lua_Number>(handle));
    lua_setfield(L, -2, "handle");
    luaR::push_string(L, name);
    lua_setfield(L, -2, "name");
}

namespace {

std::string unknown_handle(const char* operation, std::uint64_t handle)
{
    return std::string("WaitOnCall::") + operation + "() Unknown handle: " + std::to_string(handle);
}

// The registered object of a handle and its wait; throws get_waitable's
// unknown handle.
template <class Registry>
auto& entry_of(Registry& waitables, std::uint64_t handle)
{
    const auto found = waitables.find(handle);
    if (found == waitables.end())
        throw std::runtime_error(unknown_handle("get_waitable", handle));
    return found->second;
}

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

    void operator()(const std::shared_ptr<Task>& task, stackcheck& guard) override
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

    void operator()(const std::shared_ptr<Task>& task, stackcheck&) override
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

    void operator()(const std::shared_ptr<Task>& task, stackcheck&) override
    {
        lua_State* L = task->thread;
        const std::uint32_t id = luaR::to_uint32(lua_tonumber(L, 1));
        if (id == 0 && !lua_isnumber(L, 1))
            throw std::runtime_error("task_id was not a number");
        if (lua_type(L, 2) != LUA_TSTRING)
            throw std::runtime_error("message was not a string");
        owner.interrupted(id, luaR::string_at(L, 2));
        sched->schedule_immediate(task);
    }
};

WaitOnCall::WaitOnCall()
    : SystemCall("wait_on2", Serving::plain)
{
}

WaitOnCall::~WaitOnCall() = default;

void WaitOnCall::registered()
{
    tick_connection = sched->signal_tick.connect(sigc::mem_fun(*this, &WaitOnCall::notify_result));
    sched->add_parking(*this);
    lua_State* L = sched->state();
    lua_pushliteral(L, "handle");
    handle_key = luaL_ref(L, LUA_PRIVATEINDEX);
    lua_pushliteral(L, "signal");
    signal_key = luaL_ref(L, LUA_PRIVATEINDEX);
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
// tasks. Served plain: the handles are read without allocating in Lua or
// running a metamethod.
void WaitOnCall::operator()(const std::shared_ptr<Task>& task, stackcheck&)
{
    lua_State* L = task->thread;
    const int count = lua_gettop(L);
    const parked_map::iterator waiting = park(task);
    try {
        for (int i = 1; i <= count; ++i)
            wait_on(waiting->second, read_handle(L, i));
    } catch (...) {
        end_waits(waiting);
        throw;
    }
}

// An entry left by a task that ended while parked under the same id (ids
// wrap around) ends first.
WaitOnCall::parked_map::iterator WaitOnCall::park(const std::shared_ptr<Task>& task)
{
    const auto stale = parked.find(task->id);
    if (stale != parked.end())
        end_waits(stale);
    parked_map::iterator waiting;
    if (spare.empty()) {
        waiting = parked.try_emplace(task->id).first;
    } else {
        parked_map::node_type entry = std::move(spare.back());
        spare.pop_back();
        entry.key() = task->id;
        waiting = parked.insert(std::move(entry)).position;
    }
    waiting->second.id = task->id;
    waiting->second.task = task;
    return waiting;
}

void WaitOnCall::wait_on(waiting_task& waiting, std::uint64_t handle)
{
    registered_waitable& entry = entry_of(waitables, handle);
    if (entry.waiter)
        throw std::runtime_error("WaitOnCall::operator() handle: " + std::to_string(handle) + " already in use!");
    entry.waitable->on_wait();
    waiting.handles.push_back(handle);
    entry.waiter = &waiting;
}

// An interrupt replaces the events gathered for the task but not yet
// delivered: the task wakes once, with the interrupt.
bool WaitOnCall::release(const std::shared_ptr<Task>& task)
{
    const auto found = parked.find(task->id);
    if (found == parked.end() || found->second.task.owner_before(task) || task.owner_before(found->second.task))
        return false;
    end_waits(found);
    return true;
}

void WaitOnCall::end_waits(parked_map::iterator entry)
{
    waiting_task& waiting = entry->second;
    if (!waiting.events.empty()) {
        notified_waits.erase(std::find(notified_waits.begin(), notified_waits.end(), &waiting));
        waiting.events.clear();
    }
    free_handles(waiting);
    finish(entry);
}

void WaitOnCall::free_handles(const waiting_task& waiting)
{
    for (const std::uint64_t handle : waiting.handles)
        waitables.find(handle)->second.waiter = nullptr;
}

void WaitOnCall::finish(parked_map::iterator entry)
{
    waiting_task& waiting = entry->second;
    for (const std::uint64_t handle : waiting.handles)
        waitables.find(handle)->second.waitable->cancel_wait();
    waiting.handles.clear();
    waiting.task.reset();
    spare.push_back(parked.extract(entry));
}

std::uint64_t WaitOnCall::add_waitable(std::shared_ptr<Waitable> waitable)
{
    const std::uint64_t handle = waitable->handle;
    const auto [entry, added] = waitables.try_emplace(handle);
    if (added) {
        entry->second.waitable = std::move(waitable);
        Waitable& object = *entry->second.waitable;
        object.connection = object.signal.connect(sigc::bind<0>(sigc::mem_fun(*this, &WaitOnCall::notified), handle));
    }
    return handle;
}

std::shared_ptr<Waitable> WaitOnCall::get_waitable(std::uint64_t handle) const
{
    return entry_of(waitables, handle).waitable;
}

std::weak_ptr<Task> WaitOnCall::get_task(std::uint64_t handle) const
{
    const auto found = waitables.find(handle);
    if (found == waitables.end() || !found->second.waiter)
        throw std::runtime_error(unknown_handle("get_task", handle));
    return found->second.waiter->task;
}

// A waiter whose task has ended counts as no waiter: its waits end here. The
// object stops reaching the wait call, wherever else it lives on.
void WaitOnCall::destroy_waitable(std::uint64_t handle)
{
    const auto found = waitables.find(handle);
    if (found == waitables.end())
        return;
    if (const waiting_task* waiter = found->second.waiter) {
        if (const auto live = waiter->task.lock())
            throw std::runtime_error("WaitOnCall::destroy_waitable() Handle " + std::to_string(handle) +
                                     " is being waited on by task " + std::to_string(live->id));
        end_waits(parked.find(waiter->id));
    }
    found->second.waitable->connection.disconnect();
    waitables.erase(found);
}

void WaitOnCall::notified(std::uint64_t handle, const std::string& event)
{
    const auto found = waitables.find(handle);
    if (found == waitables.end() || !found->second.waiter)
        return;
    waiting_task& waiting = *found->second.waiter;
    if (waiting.events.empty())
        notified_waits.push_back(&waiting);
    waiting.events.emplace_back(handle, event);
}

// Every wait that has events ends before any task is handed its results,
// which runs the collector and with it scripts' finalisers. Their handles
// are all free before any cancel_wait runs, so that an event a cancel_wait
// causes for one of these tasks is dropped (the task has its wake-up), while
// one for another task is gathered for the next tick.
void WaitOnCall::notify_result()
{
    if (notified_waits.empty())
        return;
    ending.swap(notified_waits);
    std::size_t woken = 0;
    for (waiting_task* waiting : ending) {
        if (auto task = waiting->task.lock()) {
            if (woken == wake_ups.size())
                wake_ups.emplace_back();
            wake_ups[woken].task = std::move(task);
            wake_ups[woken].events.swap(waiting->events);
            ++woken;
        } else {
            VRDN_WARNING << "AWOOOGAH! bad task in aggregate_notifications";
        }
        waiting->events.clear();
        free_handles(*waiting);
    }
    for (waiting_task* waiting : ending)
        finish(parked.find(waiting->id));
    ending.clear();
    for (std::size_t i = 0; i < woken; ++i) {
        wake_up& wake = wake_ups[i];
        deliver(wake.task, wake.events);
        wake.task.reset();
        wake.events.clear();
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
    const auto push = [this, &events](lua_State* L) {
        lua_createtable(L, static_cast<int>(events.size()), 0);
        int position = 1;
        for (const auto& [handle, event] : events) {
            lua_createtable(L, 0, 2);
            if (handle != 0) {
                lua_rawgeti(L, LUA_PRIVATEINDEX, handle_key);
                lua_pushnumber(L, static_cast<lua_Number>(handle));
                lua_rawset(L, -3);
            }
            lua_rawgeti(L, LUA_PRIVATEINDEX, signal_key);
            lua_pushlstring(L, event.data(), event.size());
            lua_rawset(L, -3);
            lua_rawseti(L, -2, position++);
        }
        return 1;
    };
    std::string error;
    if (run_protected(task->thread, 0, push, error) != 0)
        sched->fail(task, error);
    else
        sched->schedule(task);
}

} // namespace Coro
