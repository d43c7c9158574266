#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_SKY_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_SKY_MODULE_H

struct lua_State;

namespace Ogre {
class SceneManager;
}

namespace sky {
class Sky;
}

// Registers the global table "sky" (also a loaded module) over `sky`, which
// must outlive the Lua state, and makes the sun of `sky` in `scene`: the
// night side, the atmosphere's switches and constants.
int luaopen_sky(lua_State* L, sky::Sky& sky, Ogre::SceneManager* scene);

#endif
