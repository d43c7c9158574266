#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_GAME_CHECK_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_GAME_CHECK_H

#include "emissions/turn/history.h"

namespace lua_emissions::savefile {

// Refuses, with std::runtime_error, a game read from a file that scripts
// could not play: one without a committed globe. The fixed-size parts (ages,
// slots, resource vectors) and the random generator's state are refused by
// the XML form itself while it reads. Card and dealer ids are kept as they
// are: the turn pass warns about unknown ones and skips them.
void check_loaded_game(const emissions::history& game);

} // namespace lua_emissions::savefile

#endif
