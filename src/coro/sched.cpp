#include "coro/sched.h"

#include "coro/detail/builtin_calls.h"
#include "coro/detail/cycle_watch.h"
#include "coro/detail/module_search.h"
#include "coro/detail/protected_call.h"
#include "coro/detail/small_blocks.h"
#include "core/logging.h"
#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "os/paths.h"
#include "os/title.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Coro {
namespace {

const char* const unknown_exception = "system call threw unknown exception";

// Registered names in the order of their texts' addresses.
constexpr auto by_text = [](const auto& a, const auto& b) { return std::less<const char*>()(a.text, b.text); };

// Reached only by a Lua error raised outside any protected call or resume.
int panic(lua_State* L)
{
    VRDN_WARNING << "PANIC: unprotected error in call to Lua API (" << logging::error_text(luaR::string_at(L, -1))
                 << ")";
    std::abort();
}

// Narrows the module search to the preload table, source files in the
// package data folder's "modules" and the archive "modules.zip".
void install_module_search(lua_State* L)
{
    lua_getglobal(L, "package");
    const std::string path = (os::paths::pkgdatadir() / "modules" / "?.lua").string();
    luaR::push_string(L, path);
    lua_setfield(L, -2, "path");

    lua_getfield(L, -1, "loaders");
    lua_createtable(L, 3, 0);
    lua_rawgeti(L, -2, 1);
    lua_rawseti(L, -2, 1);
    lua_rawgeti(L, -2, 2);
    lua_rawseti(L, -2, 2);
    lua_pushcfunction(L, luaR::boundary<load_from_zip>);
    lua_rawseti(L, -2, 3);
    lua_setfield(L, -3, "loaders");
    lua_pop(L, 2);
}

} // namespace

Sched::Sched()
{
    auto blocks = std::make_unique<SmallBlocks>();
    SmallBlocks& allocator = *blocks;
    lua_State* L = lua_newstate(&SmallBlocks::allocate, blocks.get());
    if (!L)
        throw std::runtime_error("luaL_newstate failure");
    // The blocks outlive the state, whose closing hands them back.
    lua_state.reset(L, [blocks = blocks.release()](lua_State* state) {
        lua_close(state);
        delete blocks;
    });
    lua_atpanic(L, panic);
    watch_cycles(L, allocator);
    install_protected_calls(L);
    luaL_openlibs(L);

    lua_pushstring(L, os::version);
    lua_setglobal(L, "package_version");
    install_module_search(L);

    lua_newtable(L);
    lua_setglobal(L, system_call_table);

    register_builtin_calls(*this);
}

Sched::~Sched()
{
    close();
}

// The tasks end and release their threads while the state is open; closing
// it runs the finalisers, which find the threads dead, and a finaliser that
// raises is passed over.
void Sched::close()
{
    current_queue.clear();
    next_queue.clear();
    for (const auto& [id, task] : tasks)
        task->end();
    tasks.clear();
    lua_state.reset();
}

unsigned Sched::iter()
{
    signal_tick.emit();
    std::swap(next_queue, current_queue);

    while (!current_queue.empty()) {
        std::shared_ptr<Task> task = current_queue.front().lock();
        current_queue.pop_front();
        // An entry can outlive its task (a task queued twice that ended at its
        // first entry): such an entry is skipped.
        if (!task || !is_live(*task))
            continue;
        run(task);
    }
    return static_cast<unsigned>(tasks.size());
}

void Sched::run(const std::shared_ptr<Task>& task)
{
    running = task.get();
    do {
        runs_again = false;
        const int status = task->run();
        if (status == LUA_YIELD)
            dispatch_yield(task);
        else if (status == 0)
            exit(task);
        else
            fail(task, error_message(task->thread, status));
    } while (runs_again);
    running = nullptr;
}

bool Sched::is_live(const Task& task) const
{
    const auto found = tasks.find(task.id);
    return found != tasks.end() && found->second.get() == &task;
}

// A call can fail after it parked its task (a script's finaliser run by the
// collector as the call returns): what it registered is undone before the
// failure is reported, so that nothing is left to wake a task that ended.
void Sched::fail(const std::shared_ptr<Task>& task, std::string_view message)
{
    unpark(task);
    signal_error.emit(message, task->thread);
    exit(task);
}

std::uint32_t Sched::new_task(lua_State* L)
{
    auto task = std::make_shared<Task>(L, state());
    if (tasks.count(task->id))
        throw std::runtime_error("task id overflow");
    tasks[task->id] = task;
    schedule(task);
    return task->id;
}

// Making the task allocates on the scheduler's state, which may be called
// on from outside any task (the console, start-up).
std::uint32_t Sched::new_task(const std::string& source, const std::string& chunkname)
{
    std::uint32_t id = 0;
    std::string error;
    const auto load_and_start = [&](lua_State* L) {
        if (luaL_loadbuffer(L, source.data(), source.size(), chunkname.c_str()) != 0)
            return lua_error(L);
        id = new_task(L);
        return 0;
    };
    if (run_protected(state(), 0, load_and_start, error) != 0)
        throw std::runtime_error(error);
    return id;
}

void Sched::schedule(const std::shared_ptr<Task>& task)
{
    next_queue.push_back(task);
}

void Sched::schedule_immediate(const std::shared_ptr<Task>& task)
{
    if (task.get() == running && !runs_again && current_queue.empty())
        runs_again = true;
    else
        current_queue.push_back(task);
}

std::shared_ptr<Task> Sched::get_task(std::uint32_t id)
{
    const auto found = tasks.find(id);
    if (found == tasks.end())
        throw std::runtime_error("Unknown task: " + std::to_string(id));
    return found->second;
}

void Sched::exit(std::shared_ptr<Task> task)
{
    if (task.get() == running)
        runs_again = false;
    signal_exit.emit(task);
    task->end();
    tasks.erase(task->id);
}

void Sched::register_module(const std::function<void(lua_State*)>& opener)
{
    if (!opener)
        throw std::bad_function_call();
    lua_State* L = state();
    const int top = lua_gettop(L);
    try {
        opener(L);
    } catch (...) {
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

void Sched::register_call(std::shared_ptr<SystemCall> call)
{
    const std::string& name = call->get_name();
    if (calls.count(name))
        throw std::runtime_error("Duplicate system call '" + name + "'");
    call->register_(this);

    lua_State* L = state();
    stackcheck guard(L);
    lua_getglobal(L, system_call_table);
    lua_pushlstring(L, name.data(), name.size());
    const call_name named{lua_tostring(L, -1), call.get()};
    lua_pushvalue(L, -1);
    luaL_ref(L, LUA_PRIVATEINDEX); // the name's string lives as long as the state
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, luaR::boundary<SystemCall::yield_wrapper>, 1);
    lua_settable(L, -3);

    call_names.insert(std::upper_bound(call_names.begin(), call_names.end(), named, by_text), named);
    calls[name] = std::move(call);
}

// The call named by the request at index 1 when that is a string, or null.
// Reading a string's text neither allocates nor runs a metamethod: this
// cannot raise a Lua error on a thread that is not running.
SystemCall* Sched::named_call(lua_State* thread) const
{
    if (lua_type(thread, 1) != LUA_TSTRING)
        return nullptr;
    const call_name request{lua_tostring(thread, 1), nullptr};
    const auto found = std::lower_bound(call_names.begin(), call_names.end(), request, by_text);
    return found != call_names.end() && found->text == request.text ? found->call : nullptr;
}

// Protected: the call named by the request at index 1, a number naming the
// call of its text.
SystemCall& Sched::requested_call(lua_State* thread) const
{
    const int type = lua_type(thread, 1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        luaR::error(thread, std::string("illegal instruction: a request must begin with a call name, not ") +
                                lua_typename(thread, type));
    std::size_t length = 0;
    const char* name = lua_tolstring(thread, 1, &length); // a number names the call of its text
    if (SystemCall* call = named_call(thread))
        return *call;
    luaR::error(thread, "illegal instruction '" + logging::bounded({name, length}) + "'");
}

// The task has yielded and is not running: the call runs protected on its
// thread, with the request's arguments from index 1, so that its results are
// all that is left for the resume. The work holds two pointers, which
// std::function keeps without allocating.
void Sched::serve_guarded(SystemCall* call, const std::shared_ptr<Task>& task)
{
    const struct {
        SystemCall* call;
        const std::shared_ptr<Task>& task;
    } request{call, task};
    const auto serve = [this, &request](lua_State* thread) {
        SystemCall& named = request.call ? *request.call : requested_call(thread);
        lua_remove(thread, 1);
        stackcheck guard(thread, 0);
        named(request.task, guard);
        guard.clear();
        return lua_gettop(thread);
    };
    std::string error;
    const int status = run_protected(task->thread, lua_gettop(task->thread), serve, error);
    if (status == -1)
        fail(task, unknown_exception);
    else if (status != 0)
        fail(task, error);
}

// A plain call cannot raise a Lua error, so no Lua error unwinds through
// here: what is caught is the call's own exception.
void Sched::serve_plain(SystemCall& call, const std::shared_ptr<Task>& task)
{
    lua_remove(task->thread, 1);
    stackcheck guard(task->thread, 0);
    try {
        call(task, guard);
    } catch (const std::exception& e) {
        guard.clear();
        fail(task, logging::message_of(e));
    } catch (...) {
        guard.clear();
        fail(task, unknown_exception);
    }
}

void Sched::dispatch_yield(const std::shared_ptr<Task>& task)
{
    SystemCall* call = named_call(task->thread);
    if (call && call->serving == SystemCall::Serving::plain)
        serve_plain(*call, task);
    else
        serve_guarded(call, task);
}

void Sched::add_parking(Parking& place)
{
    parkings.push_back(&place);
}

bool Sched::unpark(const std::shared_ptr<Task>& task)
{
    for (Parking* place : parkings)
        if (place->release(task))
            return true;
    return false;
}

} // namespace Coro
