#ifndef VRDN_ACHIEVEMENTS_ACHIEVEMENTS_LUA_MODULE_H
#define VRDN_ACHIEVEMENTS_ACHIEVEMENTS_LUA_MODULE_H

struct lua_State;

namespace achievements {
class Manager;
}

// Registers the table "achievements_lua" (a global, also a loaded module)
// with register_achievement(name), trigger_achievement(name) and
// is_unlocked(name) over `store`, which must outlive the Lua state. Each
// reads its name from the last argument given: a string, or a number as
// its text. Leaves the stack as it was.
int luaopen_achievements(lua_State* L, achievements::Manager& store);

#endif
