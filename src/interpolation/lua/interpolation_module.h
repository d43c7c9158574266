#ifndef VRDN_INTERPOLATION_LUA_INTERPOLATION_MODULE_H
#define VRDN_INTERPOLATION_LUA_INTERPOLATION_MODULE_H

struct lua_State;

namespace Coro {
class WaitOnCall;
}

namespace Interpolation {
class Manager;
}

// Opens the Lua module `interpolation` (the global table and
// package.loaded.interpolation) with its one function:
//
//   interpolation.stop_anims({handles}, finalise) -> {[handle] = progress}
//
// stops each listed animation (finalising it first when `finalise` is true)
// and reports the progress it had; a handle that names no animation reports
// 0.0. A first argument, or its element [1], that is not a table raises
// "Parameter not a table". Both objects must outlive the Lua state.
int luaopen_interpolation(lua_State* L, Coro::WaitOnCall& waits, Interpolation::Manager& manager);

#endif
