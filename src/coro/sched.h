#ifndef VRDN_CORO_SCHED_H
#define VRDN_CORO_SCHED_H

#include "coro/system_call.h"
#include "coro/task.h"

#include <sigc++/sigc++.h>
#include <lua.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Coro {

// Where a system call keeps the tasks it has parked until some event
// ("delay", "wait", "wait_on2"). A task is parked in at most one place.
class Parking {
public:
    // Forgets `task` if it is parked here, so that nothing here wakes it
    // later; returns whether it was.
    virtual bool release(const std::shared_ptr<Task>& task) = 0;

protected:
    ~Parking() = default;
};

// The cooperative scheduler and owner of the program's one Lua state. Every
// piece of game logic runs as a task; `iter` runs one pass over the tasks
// that are due, dispatching the system calls they yield.
class Sched : public sigc::trackable {
public:
    Sched();
    // Closes first, then the system calls go.
    ~Sched();
    Sched(const Sched&) = delete;
    Sched& operator=(const Sched&) = delete;

    // Runs one pass; returns the number of live tasks after it.
    unsigned iter();

    // Makes a task of the function on top of `L` (the scheduler's state or a
    // task's thread) and schedules it for the next pass; returns its id.
    std::uint32_t new_task(lua_State* L);
    // Compiles `source` under `chunkname` and starts it as a task.
    std::uint32_t new_task(const std::string& source, const std::string& chunkname);

    void schedule(const std::shared_ptr<Task>& task);
    void schedule_immediate(const std::shared_ptr<Task>& task);
    // Throws "Unknown task: <id>" when no live task has that id.
    std::shared_ptr<Task> get_task(std::uint32_t id);
    // Ends a task that nothing runs on: signal_exit, then its thread ends
    // (it reads "dead") and its id is forgotten.
    void exit(std::shared_ptr<Task> task);
    // Ends a task that failed: takes it out of any parking place, then
    // signal_error with the message, then `exit`.
    void fail(const std::shared_ptr<Task>& task, std::string_view message);

    // Runs a module opener on the scheduler's state; whatever it leaves on
    // the stack is dropped.
    void register_module(const std::function<void(lua_State*)>& opener);
    // Binds a system call and makes it reachable as dulo[name].
    void register_call(std::shared_ptr<SystemCall> call);
    // Serves the request of a task that has just yielded with the call it
    // names, as the call's `serving` says (a call named by a number is always
    // served guarded). A request that names no call, or a call that fails,
    // fails the task.
    void dispatch_yield(const std::shared_ptr<Task>& task);

    // Makes a parking place known to `unpark`; it must live as long as the
    // scheduler (the calls that register here are owned by it).
    void add_parking(Parking& place);
    // Takes a task out of the parking place that holds it, so that whoever
    // wakes it now is its only waker; false when the task is parked nowhere
    // (it is running, or already due to run).
    bool unpark(const std::shared_ptr<Task>& task);

    lua_State* state() const { return lua_state.get(); }

    // Ends every task without a signal (their threads read "dead") and
    // closes the Lua state, which runs every script finaliser while the
    // system calls still exist; afterwards `state()` is null and nothing more
    // may run here. A program whose scripts reach engine objects that go
    // before the scheduler closes it before they go, so that the finalisers
    // find them all.
    void close();

private:
    using queue = std::deque<std::weak_ptr<Task>>;

    bool is_live(const Task& task) const;
    // Resumes the task, and again as long as its requests are answered at
    // once with nothing queued before it.
    void run(const std::shared_ptr<Task>& task);
    SystemCall* named_call(lua_State* thread) const;
    SystemCall& requested_call(lua_State* thread) const;
    void serve_guarded(SystemCall* call, const std::shared_ptr<Task>& task);
    void serve_plain(SystemCall& call, const std::shared_ptr<Task>& task);

    // A registered name's text as Lua holds it, and its call. Every name is
    // kept alive in the private registry, where no script can drop it, and
    // Lua keeps one string per text, so a request names a call exactly when
    // its string is that text: found by address, ordered by it.
    struct call_name {
        const char* text;
        SystemCall* call;
    };

    std::shared_ptr<lua_State> lua_state;
    std::map<std::string, std::shared_ptr<SystemCall>> calls;
    std::vector<call_name> call_names;
    std::map<std::uint32_t, std::shared_ptr<Task>> tasks;
    queue next_queue;
    queue current_queue;
    std::vector<Parking*> parkings;
    // The task the pass is running, and whether it answered itself at once
    // with nothing queued before it: its own entry at the front of
    // `current_queue`, kept as a flag, so that a task that keeps making
    // calls that answer at once costs the queue nothing.
    const Task* running = nullptr;
    bool runs_again = false;

public:
    sigc::signal<void> signal_tick;
    sigc::signal<void, std::shared_ptr<Task>> signal_exit;
    sigc::signal<void, std::string_view, lua_State*> signal_error;
};

} // namespace Coro

#endif
