#ifndef VRDN_ACHIEVEMENTS_LUA_ACHIEVEMENTS_H
#define VRDN_ACHIEVEMENTS_LUA_ACHIEVEMENTS_H

#include "achievements/manager.h"

#include <lua.hpp>

namespace achievements {

// The store that the `achievements_lua` functions work on; null until the
// table is opened.
extern Manager* manager;

} // namespace achievements

// Registers the table "achievements_lua" (a global, also a loaded module)
// with register_achievement(name), trigger_achievement(name) and
// is_unlocked(name) over `store`, which must outlive the Lua state. Each
// reads its name from the last argument given: a string, or a number as
// its text. Leaves the stack as it was.
int luaopen_achievements(lua_State* L, achievements::Manager& store);

#endif
