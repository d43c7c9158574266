#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_SCRAMBLE_KEY_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_SCRAMBLE_KEY_H

#include <string>

namespace lua_emissions::savefile {

// The key that scrambles every saved game: fixed for the build, not empty,
// no zero byte. It only hides the text from a casual look; saved games are
// not protected by it.
const std::string& scramble_key();

} // namespace lua_emissions::savefile

#endif
