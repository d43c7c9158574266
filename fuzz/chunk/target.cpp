// A precompiled chunk as the module search loads one from modules.zip
// (luaL_loadbuffer), then run: the loader refuses a bad chunk with a Lua
// error, and what it loads runs in a heap of 64 MiB until its steps are
// spent. Only the libraries that neither touch the world nor run long in C
// are open; the engine's modules are stubs. A crash, a sanitizer's report
// or a failed assertion of the runtime is a fault; any Lua error is not.

#include "support/capped_heap.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// The steps of one input, shared by all its threads.
int steps_left;

// Called every 1000 instructions of each thread. Past the input's steps,
// every instruction of the thread fails, so that no pcall of the chunk's
// holds it.
void count_steps(lua_State* L, lua_Debug*)
{
    steps_left -= 1000;
    if (steps_left < 0) {
        lua_sethook(L, count_steps, LUA_MASKCOUNT, 1);
        luaL_error(L, "out of steps");
    }
}

// Every global that the libraries do not give reads as one stub, which
// stands for the engine's modules: indexing, calling or computing with it
// gives it again, and a call runs each function it is given, so that the
// package's scripts run on past the modules into their own functions.
const char* const stub_globals = R"(
  local stub = newproxy(true)
  local meta = getmetatable(stub)
  local function again() return stub end
  for _, event in ipairs {"__index", "__add", "__sub", "__mul", "__div", "__mod", "__pow", "__unm",
                          "__concat", "__len", "__lt", "__le"} do
    meta[event] = again
  end
  meta.__newindex = function() end
  meta.__call = function(_, ...)
    for i = 1, select("#", ...) do
      local given = select(i, ...)
      if type(given) == "function" then pcall(given, stub, stub) end
    end
    return stub
  end
  setmetatable(_G, { __index = again })
)";

void open_libraries(lua_State* L)
{
    for (const lua_CFunction open : {luaopen_base, luaopen_table, luaopen_math}) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    // Those that read files, write out or collect the whole heap become stubs.
    for (const char* name : {"dofile", "loadfile", "print", "collectgarbage"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    if (luaL_dostring(L, stub_globals) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* chunk = reinterpret_cast<const char*>(data);
    if (size < 4 || std::memcmp(chunk, LUA_SIGNATURE, 4) != 0)
        return 0; // source text is the parser's, not this target's
    CappedHeap heap{std::size_t{64} << 20};
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(&CappedHeap::allocate, &heap),
                                                                 lua_close);
    lua_State* L = state.get();
    open_libraries(L);
    steps_left = 20000;
    lua_sethook(L, count_steps, LUA_MASKCOUNT, 1000);
    if (luaL_loadbuffer(L, chunk, size, "=chunk") == 0)
        lua_pcall(L, 0, 0, 0);
    return 0;
}
