#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_OVERLAYS_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_OVERLAYS_MODULE_H

struct lua_State;

// Registers the global table "overlays" (also a loaded module): the
// temperature map, population and danger zones on the globe.
int luaopen_overlays(lua_State* L);

#endif
