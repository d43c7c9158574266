#ifndef VRDN_CORO_WAIT_ON_H
#define VRDN_CORO_WAIT_ON_H

#include "coro/sched.h"

#include <sigc++/sigc++.h>
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Coro {

// An engine object that tasks wait on by handle. A derived class registers
// each object with `WaitOnCall::add_waitable` and gives the handle to the
// script; while a task waits on it, the object turns the engine events that
// matter into emissions of `signal`, one event name each.
class Waitable : public sigc::trackable {
public:
    Waitable();
    virtual ~Waitable();
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;

    // A task starts waiting: connect the engine events to `signal`. An
    // emission made in here is not delivered.
    virtual void on_wait() = 0;
    // The wait ended: disconnect what `on_wait` connected. Events emitted
    // while nobody waits are lost.
    virtual void cancel_wait() = 0;
    // Answers for "query" and "describe": clear the guard, then push the
    // results. The base answers nothing.
    virtual void query(lua_State* L, stackcheck& guard);
    virtual void describe(lua_State* L, stackcheck& guard);

    // From `signal` to the wait call while a task waits on this object.
    sigc::connection connection;
    const std::uint64_t handle;
    sigc::signal<void, std::string> signal;

    // The handle of the next object: 1, 2, 3, ... never reused; 0 names none.
    static std::uint64_t next_handle;

protected:
    // The start of a `describe` answer: clears the guard and pushes a new
    // table {handle = this handle, name = name}, for further fields.
    void push_description(lua_State* L, stackcheck& guard, const char* name) const;
};

class DescribeCall;
class QueryCall;
class DestroyCall;
class InterruptCall;

// "wait_on2": parks the caller on one or more handles until one of them
// emits; at the next tick the task receives every event gathered for it as
// one array of {handle, signal} tables, and all its waits end. It owns every
// waitable by handle and registers the companion calls "describe", "query",
// "destroy" and "interrupt".
class WaitOnCall : public SystemCall, public Parking, public sigc::trackable {
public:
    WaitOnCall();
    ~WaitOnCall() override;

    void registered() override;
    void operator()(std::shared_ptr<Task> task, stackcheck& guard) override;
    bool release(const std::shared_ptr<Task>& task) override;

    // Registers the object under its handle (a handle already present is kept
    // as it is); returns the handle.
    std::uint64_t add_waitable(std::shared_ptr<Waitable> waitable);
    // Throws "WaitOnCall::get_waitable() Unknown handle: <h>".
    std::shared_ptr<Waitable> get_waitable(std::uint64_t handle) const;
    // The task waiting on the handle; throws "WaitOnCall::get_task() Unknown
    // handle: <h>" when none does.
    std::weak_ptr<Task> get_task(std::uint64_t handle) const;
    // Drops the object from the registry; refused while a live task waits on it.
    void destroy_waitable(std::uint64_t handle);
    // Gathers one event of a waited object for the next tick.
    void notified(std::uint64_t handle, const std::string& event);
    // At the tick: hands each task its gathered events and wakes it.
    void notify_result();
    // Wakes a parked task with {{signal = message}}; refuses a task that is
    // parked nowhere.
    void interrupted(std::uint32_t id, const std::string& message);

private:
    using task_key = std::weak_ptr<Task>;
    using by_owner = std::owner_less<task_key>;
    using notification = std::pair<std::uint64_t, std::string>;

    // Ends every wait of the task: each waitable's cancel_wait, then its
    // connection is cut and the handle is free again.
    void end_waits(const task_key& task);
    // Registers the task on one handle, with nothing to undo when it throws.
    void wait_on(const std::shared_ptr<Task>& task, std::uint64_t handle);
    // Hands a parked task its results and schedules it; a Lua error while
    // they are made fails the task instead.
    void deliver(const std::shared_ptr<Task>& task, const std::vector<notification>& events);

    std::shared_ptr<DescribeCall> describe_call;
    std::shared_ptr<QueryCall> query_call;
    std::shared_ptr<DestroyCall> destroy_call;
    std::shared_ptr<InterruptCall> interrupt_call;

    std::map<std::uint64_t, std::shared_ptr<Waitable>> waitables;
    std::map<std::uint64_t, task_key> handle_waiters;
    std::multimap<task_key, std::uint64_t, by_owner> waits;
    std::map<task_key, std::vector<notification>, by_owner> notifications;
    // Every task parked in "wait_on2", with handles or without.
    std::set<task_key, by_owner> parked;
    sigc::connection tick_connection;
};

} // namespace Coro

#endif
