#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DEVASTATION_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DEVASTATION_MODULE_H

struct lua_State;

// Registers the global table "devastation" (also a loaded module): the
// climate damage on the globe and the read-back of any globe constant.
int luaopen_devastation(lua_State* L);

#endif
