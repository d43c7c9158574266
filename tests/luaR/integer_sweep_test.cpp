#include "support/stress_seed.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

// A heap that holds at most `limit` bytes: a call that asks for gigabytes
// fails at once with Lua's memory error instead of taking the machine's
// memory (or, under AddressSanitizer, ending the run).
struct CappedHeap {
    std::size_t limit;
    std::size_t held = 0;

    static void* allocate(void* self, void* block, std::size_t old_size, std::size_t new_size) noexcept
    {
        auto& heap = *static_cast<CappedHeap*>(self);
        if (new_size == 0) {
            std::free(block);
            heap.held -= old_size;
            return nullptr;
        }
        if (new_size > old_size && new_size - old_size > heap.limit - heap.held)
            return nullptr;
        void* given = std::realloc(block, new_size);
        if (given)
            heap.held = heap.held - old_size + new_size;
        return given;
    }
};

} // namespace

// Every function of the base, string, table, math, coroutine, debug and os
// libraries that reads a number, called with integers at and beyond the ends
// of an int in each numeric argument, then in random mixes (seeded,
// integer_sweep.lua): the sweep runs to its end, and the functions that
// reckon counts and ranges answer what they must. The sanitizer tree stops
// at the first signed overflow or bad shift of the runtime.
TEST(IntegerEnds, EveryLibraryCallRunsToItsEnd)
{
    const unsigned seed = stress_seed();
    std::cerr << "VRDN_STRESS_SEED=" << seed << '\n';
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    CappedHeap heap{std::size_t{256} << 20};
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(&CappedHeap::allocate, &heap),
                                                                 lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    ASSERT_EQ(luaL_dofile(L, VRDN_TEST_SOURCE_DIR "/luaR/integer_sweep.lua"), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "sweep");
    lua_pushnumber(L, seed);
    ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0) << lua_tostring(L, -1);
    EXPECT_GT(lua_tonumber(L, -1), 20000);
}
