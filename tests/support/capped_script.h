#ifndef VRDN_TESTS_SUPPORT_CAPPED_SCRIPT_H
#define VRDN_TESTS_SUPPORT_CAPPED_SCRIPT_H

#include "support/capped_heap.h"
#include "support/stress_seed.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Loads the test file `name`, a path below the tests' folder
// ("luaR/chunk_codec.lua"), under that name ("@luaR/chunk_codec.lua"), so
// that nothing it makes holds where the checkout lies: the source names
// that string.dump writes into a chunk, or a message. Lua's status.
inline int load_test_file(lua_State* L, const std::string& name)
{
    std::ifstream file(VRDN_TEST_SOURCE_DIR "/" + name, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file) {
        lua_pushstring(L, ("cannot read " + name).c_str());
        return LUA_ERRFILE;
    }
    return luaL_loadbuffer(L, text.data(), text.size(), ("@" + name).c_str());
}

// test_dofile(name) for the scripts: runs the test file `name` as
// load_test_file loads it and answers what it returns.
inline int test_dofile(lua_State* L)
{
    const std::string name = luaL_checkstring(L, 1);
    lua_settop(L, 0);
    if (load_test_file(L, name) != 0)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L);
}

// Runs the test file `name` (as load_test_file names it) in a fresh state
// with all of Lua's libraries, `test_dofile` and `tests_dir` (the tests'
// folder) over a heap of `heap_bytes`, then calls its global function
// `function` with `arguments`. Returns the call's `results` results as
// numbers; after failing the test with Lua's message, `results` zeros.
inline std::vector<lua_Number> call_capped(const std::string& name, const char* function,
                                           const std::vector<lua_Number>& arguments, int results,
                                           std::size_t heap_bytes = std::size_t{256} << 20)
{
    CappedHeap heap{heap_bytes};
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(&CappedHeap::allocate, &heap),
                                                                 lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    lua_register(L, "test_dofile", test_dofile);
    lua_pushliteral(L, VRDN_TEST_SOURCE_DIR);
    lua_setglobal(L, "tests_dir");
    if (load_test_file(L, name) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        ADD_FAILURE() << lua_tostring(L, -1);
        return std::vector<lua_Number>(results);
    }
    lua_getglobal(L, function);
    for (const lua_Number argument : arguments)
        lua_pushnumber(L, argument);
    if (lua_pcall(L, static_cast<int>(arguments.size()), results, 0) != 0) {
        ADD_FAILURE() << lua_tostring(L, -1);
        return std::vector<lua_Number>(results);
    }
    std::vector<lua_Number> answered;
    for (int i = results; i > 0; --i)
        answered.push_back(lua_tonumber(L, -i));
    return answered;
}

// call_capped of a seeded run: the function gets a fresh stress seed
// (stress_seed.h) before `arguments`, and a failure in the call names it.
inline std::vector<lua_Number> call_seeded(const std::string& name, const char* function,
                                           std::initializer_list<lua_Number> arguments, int results)
{
    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    std::vector<lua_Number> seeded{static_cast<lua_Number>(seed)};
    seeded.insert(seeded.end(), arguments);
    return call_capped(name, function, seeded, results);
}

#endif
