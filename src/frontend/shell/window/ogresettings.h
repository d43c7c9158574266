#ifndef VRDN_FRONTEND_SHELL_WINDOW_OGRESETTINGS_H
#define VRDN_FRONTEND_SHELL_WINDOW_OGRESETTINGS_H

#include <lua.hpp>

namespace Ogre {
class Root;
}

// The `ogresettings` module: the scripts' options screen lists and changes
// the video mode, anti-aliasing and full-screen options of the selected
// render system and saves them to the engine's configuration file. Changes
// take effect at the next start.
namespace ogresettings {

// Each getter returns a table of the option's possible values at 1, 2, ...
// and its current value under "current"; nil without the option.
int get_resolution(lua_State* L);
int get_fsaa(lua_State* L);
int get_fullscreen(lua_State* L);
// Each setter stores its argument's text (a string or a number) as the
// option's value, unchecked; a bad value is caught by the next start's check.
int set_resolution(lua_State* L);
int set_fsaa(lua_State* L);
int set_fullscreen(lua_State* L);
// Writes the configuration file; a failure is a warning line only.
int save(lua_State* L);

} // namespace ogresettings

// Registers the global table "ogresettings" and keeps `root` for its functions.
int luaopen_ogresettings(lua_State* L, Ogre::Root* root);

#endif
