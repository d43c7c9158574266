#ifndef VRDN_FRONTEND_SHELL_WINDOW_OGRESETTINGS_MODULE_H
#define VRDN_FRONTEND_SHELL_WINDOW_OGRESETTINGS_MODULE_H

struct lua_State;

namespace Ogre {
class Root;
}

// Registers the global table "ogresettings" with its functions over `root`,
// which must outlive the Lua state: the scripts' options screen lists and changes the video mode,
// anti-aliasing and full-screen options of the selected render system
// (getresolution, getfsaa, getfullscreen, setresolution, setfsaa,
// setfullscreen) and saves them to the engine's configuration file (save).
// Changes take effect at the next start.
int luaopen_ogresettings(lua_State* L, Ogre::Root& root);

#endif
