#ifndef VRDN_CORO_WAIT_ON_H
#define VRDN_CORO_WAIT_ON_H

#include "coro/sched.h"

#include <sigc++/sigc++.h>
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Coro {

// An engine object that tasks wait on by handle. A derived class registers
// each object with `WaitOnCall::add_waitable` and gives the handle to the
// script; while a task waits on it, the object turns the engine events that
// matter into emissions of `signal`, one event name each. The wait call
// listens to `signal` for as long as the object is registered and keeps what
// it emits only while a task waits on it.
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

    // From `signal` to the wait call while this object is registered.
    sigc::connection connection;
    const std::uint64_t handle;
    sigc::signal<void, std::string> signal;

    // The handle of the next object: 1, 2, 3, ... never reused; 0 names none.
    static std::uint64_t next_handle;

protected:
    // The start of a `describe` answer: clears the guard and pushes a new
    // table {handle = this handle, name = name}, for further fields; the
    // name with all its bytes.
    void push_description(lua_State* L, stackcheck& guard, std::string_view name) const;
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
//
// An event's way to its task allocates nothing once the objects and tasks
// have waited before: the waits keep their lists' room from one wait to the
// next, and the Lua names of the result tables' fields are made once.
class WaitOnCall : public SystemCall, public Parking, public sigc::trackable {
public:
    WaitOnCall();
    ~WaitOnCall() override;

    void registered() override;
    void operator()(const std::shared_ptr<Task>& task, stackcheck& guard) override;
    bool release(const std::shared_ptr<Task>& task) override;

    // Registers the object under its handle and listens to its `signal` (a
    // handle already present is kept as it is); returns the handle.
    std::uint64_t add_waitable(std::shared_ptr<Waitable> waitable);
    // Throws "WaitOnCall::get_waitable() Unknown handle: <h>".
    std::shared_ptr<Waitable> get_waitable(std::uint64_t handle) const;
    // The task waiting on the handle; throws "WaitOnCall::get_task() Unknown
    // handle: <h>" when none does.
    std::weak_ptr<Task> get_task(std::uint64_t handle) const;
    // Drops the object from the registry; refused while a live task waits on it.
    void destroy_waitable(std::uint64_t handle);
    // Gathers one event of a waited object for the next tick; the event of an
    // object that nobody waits on is lost.
    void notified(std::uint64_t handle, const std::string& event);
    // At the tick: hands each task its gathered events and wakes it, in the
    // order of their first events.
    void notify_result();
    // Wakes a parked task with {{signal = message}}; refuses a task that is
    // parked nowhere.
    void interrupted(std::uint32_t id, const std::string& message);

private:
    using notification = std::pair<std::uint64_t, std::string>;

    // A task parked in "wait_on2": the handles it waits on, in the order of
    // its request, and the events gathered for it since the last tick.
    struct waiting_task {
        std::uint32_t id = 0;
        std::weak_ptr<Task> task;
        std::vector<std::uint64_t> handles;
        std::vector<notification> events;
    };
    using parked_map = std::map<std::uint32_t, waiting_task>;

    // A registered object and the wait on it, if any.
    struct registered_waitable {
        std::shared_ptr<Waitable> waitable;
        waiting_task* waiter = nullptr;
    };
    using waitable_map = std::map<std::uint64_t, registered_waitable>;

    // A woken task and the events it is handed.
    struct wake_up {
        std::shared_ptr<Task> task;
        std::vector<notification> events;
    };

    // Parks the task, with no handle yet.
    parked_map::iterator park(const std::shared_ptr<Task>& task);
    // Registers the task on one handle, with nothing to undo when it throws.
    void wait_on(waiting_task& waiting, std::uint64_t handle);
    // Ends every wait of a parked task, dropping its gathered events:
    // `free_handles`, then `finish`.
    void end_waits(parked_map::iterator waiting);
    // The task's handles are free for other waits; an event of one of them is
    // lost from now on.
    void free_handles(const waiting_task& waiting);
    // Each waitable's cancel_wait; the entry is kept for the next wait.
    void finish(parked_map::iterator waiting);
    // Hands a parked task its results and schedules it; a Lua error while
    // they are made fails the task instead.
    void deliver(const std::shared_ptr<Task>& task, const std::vector<notification>& events);

    std::shared_ptr<DescribeCall> describe_call;
    std::shared_ptr<QueryCall> query_call;
    std::shared_ptr<DestroyCall> destroy_call;
    std::shared_ptr<InterruptCall> interrupt_call;

    waitable_map waitables;
    // Every task parked in "wait_on2", with handles or without, by id. A task
    // that ended while parked stays until its waits end (an event for it at
    // a tick, the "destroy" of one of its handles).
    parked_map parked;
    // The entries of ended waits, with the room of their lists, for the next.
    std::vector<parked_map::node_type> spare;
    // The waits with events since the last tick, in the order of their first,
    // and those ending at the tick.
    std::vector<waiting_task*> notified_waits;
    std::vector<waiting_task*> ending;
    // The tasks woken at a tick, kept for their lists' room.
    std::vector<wake_up> wake_ups;
    // Private registry references of the field names "handle" and "signal".
    int handle_key = LUA_NOREF;
    int signal_key = LUA_NOREF;
    sigc::connection tick_connection;
};

} // namespace Coro

#endif
