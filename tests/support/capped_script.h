#ifndef VRDN_TESTS_SUPPORT_CAPPED_SCRIPT_H
#define VRDN_TESTS_SUPPORT_CAPPED_SCRIPT_H

#include "support/capped_heap.h"
#include "support/stress_seed.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Runs the Lua file `file` in a fresh state with all of Lua's libraries over
// a heap of 256 MiB, then calls its global function `name` with `arguments`.
// Returns the call's `results` results as numbers; after failing the test
// with Lua's message, `results` zeros.
inline std::vector<lua_Number> call_capped(const std::string& file, const char* name,
                                           const std::vector<lua_Number>& arguments, int results)
{
    CappedHeap heap{std::size_t{256} << 20};
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(&CappedHeap::allocate, &heap),
                                                                 lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    if (luaL_dofile(L, file.c_str()) != 0) {
        ADD_FAILURE() << lua_tostring(L, -1);
        return std::vector<lua_Number>(results);
    }
    lua_getglobal(L, name);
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
inline std::vector<lua_Number> call_seeded(const std::string& file, const char* name,
                                           std::initializer_list<lua_Number> arguments, int results)
{
    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    std::vector<lua_Number> seeded{static_cast<lua_Number>(seed)};
    seeded.insert(seeded.end(), arguments);
    return call_capped(file, name, seeded, results);
}

#endif
