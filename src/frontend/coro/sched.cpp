#include "frontend/coro/sched.h"

#include "frontend/coro/detail/builtin_calls.h"
#include "frontend/coro/detail/module_search.h"
#include "frontend/coro/detail/protected_call.h"
#include "frontend/core/logging.h"
#include "frontend/luaR/boundary.h"
#include "os/paths.h"
#include "os/title.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace Coro {
namespace {

// Reached only by a Lua error raised outside any protected call or resume.
int panic(lua_State* L)
{
    const char* text = lua_tostring(L, -1);
    VRDN_WARNING << "PANIC: unprotected error in call to Lua API (" << (text ? text : "") << ")";
    std::abort();
}

// Narrows the module search to the preload table, source files in the
// package data folder's "modules" and the archive "modules.zip".
void install_module_search(lua_State* L)
{
    lua_getglobal(L, "package");
    const std::string path = (os::paths::pkgdatadir() / "modules" / "?.lua").string();
    lua_pushstring(L, path.c_str());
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
    lua_State* L = luaL_newstate();
    if (!L)
        throw std::runtime_error("luaL_newstate failure");
    lua_state.reset(L, lua_close);
    lua_atpanic(L, panic);
    install_protected_calls(L);
    luaL_openlibs(L);

    lua_pushstring(L, os::version);
    lua_setglobal(L, "package_version");
    install_module_search(L);

    lua_newtable(L);
    lua_setglobal(L, system_call_table);
    lua_newtable(L);
    served_calls = luaL_ref(L, LUA_REGISTRYINDEX);

    register_builtin_calls(*this);
}

Sched::~Sched() = default;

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

        const int status = task->run();
        if (status == LUA_YIELD)
            dispatch_yield(task);
        else if (status == 0)
            exit(task);
        else
            fail(task, error_message(task->thread, status).c_str());
    }
    return static_cast<unsigned>(tasks.size());
}

bool Sched::is_live(const Task& task) const
{
    const auto found = tasks.find(task.id);
    return found != tasks.end() && found->second.get() == &task;
}

void Sched::fail(const std::shared_ptr<Task>& task, const char* message)
{
    signal_error.emit(message, task->thread);
    exit(task);
}

std::uint32_t Sched::new_task(lua_State* L)
{
    auto task = std::make_shared<Task>(L);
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
    signal_exit.emit(task);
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
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, luaR::boundary<SystemCall::yield_wrapper>, 1);
    lua_settable(L, -3);

    lua_rawgeti(L, LUA_REGISTRYINDEX, served_calls);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushlightuserdata(L, call.get());
    lua_pushcclosure(L, luaR::boundary<SystemCall::serve>, 1);
    lua_rawset(L, -3);

    calls[name] = std::move(call);
}

// Pushes the protected side of the call named by the request at index 1,
// or nil when no call has that name.
void Sched::push_served_call(lua_State* thread) const
{
    lua_rawgeti(thread, LUA_REGISTRYINDEX, served_calls);
    lua_pushvalue(thread, 1);
    lua_rawget(thread, -2);
    lua_remove(thread, -2);
}

// Protected, with the request's values where the task yielded them: the
// call's protected side replaces the name under them and is called with
// them, so that its results are all that is left for the resume.
int Sched::serve_request(lua_State* thread)
{
    push_served_call(thread);
    if (lua_isnil(thread, -1)) {
        lua_pop(thread, 1);
        const int type = lua_type(thread, 1);
        if (type != LUA_TSTRING && type != LUA_TNUMBER)
            throw std::runtime_error(std::string("illegal instruction: a request must begin with a call name, not ") +
                                     lua_typename(thread, type));
        lua_tostring(thread, 1); // a number names the call of its text
        push_served_call(thread);
        if (lua_isnil(thread, -1))
            throw std::runtime_error(std::string("illegal instruction '") + lua_tostring(thread, 1) + "'");
    }
    lua_replace(thread, 1);
    lua_call(thread, lua_gettop(thread) - 1, LUA_MULTRET);
    return lua_gettop(thread);
}

// The task has yielded and is not running: everything done on its thread
// is protected.
void Sched::dispatch_yield(const std::shared_ptr<Task>& task)
{
    lua_State* thread = task->thread;
    std::string error;
    serving = &task;
    const int status = run_protected(
        thread, lua_gettop(thread), [this](lua_State* L) { return serve_request(L); }, error);
    serving = nullptr;
    if (status == -1)
        fail(task, "system call threw unknown exception");
    else if (status != 0)
        fail(task, error.c_str());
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
