#include "support/demo_game.h"

#include "lua_emissions/emissions_module.h"
#include "lua_emissions/new_game.h"

#include <lua.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace fuzz {

namespace {

const std::string scripts = VRDN_SOURCE_DIR "/share/vrdn/scripts";

struct new_game_call {
    std::optional<emissions::history> game;
};

// Runs where Lua errors are caught: requires the module, which runs the
// policies file, then makes the game.
int make_game(lua_State* L)
{
    auto* call = static_cast<new_game_call*>(lua_touserdata(L, 1));
    lua_getglobal(L, "require");
    lua_pushstring(L, "emissions");
    lua_call(L, 1, 0);
    call->game = lua_emissions::new_game(L, "demo", "player", "Dr", scripts);
    return 0;
}

} // namespace

emissions::history demo_game()
{
    // The game shares the card and dealer maps, so it outlives the state.
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    lua_emissions::preload_module(L, "emissions", (scripts + "/policies.lua").c_str(), scripts.c_str(),
                                  "/nonexistent-vrdn-save-folder");
    new_game_call call;
    if (lua_cpcall(L, make_game, &call) != 0)
        throw std::runtime_error(std::string("demo game: ") + lua_tostring(L, -1));
    return std::move(*call.game);
}

} // namespace fuzz
