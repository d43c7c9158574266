#ifndef VRDN_TESTS_CORO_SCHED_FIXTURE_H
#define VRDN_TESTS_CORO_SCHED_FIXTURE_H

#include "coro/sched.h"
#include "luaR/lua_params.h"
#include "support/support_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Reads its argument as a script table would be read: the field "name" as
// text after checking that it is a table, and answers with it.
class ReaderCall : public Coro::SystemCall {
public:
    using SystemCall::SystemCall;
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override
    {
        lua_State* L = task->thread;
        luaR::check_type(L, 1, LUA_TTABLE, "reader");
        const std::string name = luaR::get_parameter<std::string>(L, 1, "name");
        guard.clear();
        lua_pushlstring(L, name.data(), name.size());
        sched->schedule_immediate(task);
    }
};

// Answers 1..n for its first argument n, whatever else it is given, at its
// caller's next pass: until then the answers fill the frame of its call.
class CountingCall : public Coro::SystemCall {
public:
    using SystemCall::SystemCall;
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override
    {
        lua_State* L = task->thread;
        const int count = static_cast<int>(luaL_checkinteger(L, 1));
        guard.clear();
        luaL_checkstack(L, count, "too many answers");
        for (int i = 1; i <= count; ++i)
            lua_pushinteger(L, i);
        sched->schedule(task);
    }
};

// A scheduler that records the errors and exits of its tasks, with helpers to
// start scripts and read what they left in globals. Its scripts have the
// helpers of support/finalisable.lua, which also pads the heap for the heap
// sweep.
class SchedTest : public ::testing::Test {
protected:
    SchedTest()
    {
        lua_State* L = sched.state();
        if (luaL_dofile(L, support_file("finalisable.lua").c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        sched.signal_error.connect([this](std::string_view message, lua_State*) { errors.emplace_back(message); });
        sched.signal_exit.connect([this](std::shared_ptr<Coro::Task> task) { exits.push_back(task->id); });
    }

    std::uint32_t start(const std::string& source) { return sched.new_task(source, "test"); }

    // Runs passes until no task is alive (a parked task past `max_passes` stops
    // it); returns the passes run.
    int run(int max_passes = 10000000)
    {
        int passes = 0;
        while (passes < max_passes) {
            ++passes;
            if (sched.iter() == 0)
                break;
        }
        return passes;
    }

    double number(const char* global)
    {
        lua_State* L = sched.state();
        lua_getglobal(L, global);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    std::string text(const char* global)
    {
        lua_State* L = sched.state();
        lua_getglobal(L, global);
        const char* value = lua_tostring(L, -1);
        std::string result = value ? value : "<nil>";
        if (lua_isboolean(L, -1))
            result = lua_toboolean(L, -1) ? "true" : "false";
        lua_pop(L, 1);
        return result;
    }

    Coro::Sched sched;
    std::vector<std::string> errors;
    std::vector<std::uint32_t> exits;
};

#endif
