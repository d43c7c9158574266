#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_SKY_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_SKY_MODULE_H

struct lua_State;

namespace Ogre {
class SceneManager;
}

// Registers the global table "sky" (also a loaded module) and makes the sun
// in `scene`: the night side, the atmosphere's switches and constants.
int luaopen_sky(lua_State* L, Ogre::SceneManager* scene);

#endif
