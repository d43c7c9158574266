/*
 * Throws std::runtime_error when a loaded game's series is empty, as it holds no committed turn.
 */
#include "lua_emissions/savefile/game_check.h"

#include <stdexcept>

namespace lua_emissions::savefile {

void check_loaded_game(const emissions::history& game)
{
    if (game.series.empty())
        throw std::runtime_error("the saved game has no committed turn");
}

} // namespace lua_emissions::savefile
