#ifndef VRDN_LUA_EMISSIONS_NEW_GAME_H
#define VRDN_LUA_EMISSIONS_NEW_GAME_H

#include "emissions/turn/history.h"

#include <lua.hpp>

#include <string>

namespace lua_emissions {

// A new game from the mission script `mission` of `scripts_folder`, played
// with the card and dealer maps of the Lua state (the module must be open).
// The mission name is a relative path that may name sub-folders, with no
// ".." part, no root and no NUL; its extension becomes ".lua". The script
// runs in a private environment of `globe`, `region` and `emissions`. Any
// failure, a refused name included, is a Lua error: call it where Lua
// errors are caught.
emissions::history new_game(lua_State* L, const std::string& mission, const std::string& player_name,
                            const std::string& honorific, const std::string& scripts_folder);

} // namespace lua_emissions

#endif
