#ifndef VRDN_BENCH_DEMO_GAME_H
#define VRDN_BENCH_DEMO_GAME_H

// The games the turn benchmarks play: the demo game of the package data, as
// its mission starts it, and a game of 24 regions made from its regions.

#include "emissions/turn/history.h"
#include "lua_emissions/module.h"
#include "lua_emissions/new_game.h"

#include <lua.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace demo_game {

inline std::string scripts_folder()
{
    return std::string(VRDN_SOURCE_DIR) + "/share/vrdn/scripts";
}

// A Lua state with the emissions module required from the demo data.
class state {
public:
    state() : L(luaL_newstate())
    {
        luaL_openlibs(L);
        lua_emissions::preload_module(L, "emissions", (scripts_folder() + "/policies.lua").c_str(),
                                      scripts_folder().c_str(), "/nonexistent-save-folder");
        if (luaL_dostring(L, "require 'emissions'"))
            throw std::runtime_error(lua_tostring(L, -1));
    }
    ~state() { lua_close(L); }
    state(const state&) = delete;
    state& operator=(const state&) = delete;

    // The demo mission's new game.
    emissions::history new_game()
    {
        std::optional<emissions::history> game;
        const auto run = [](lua_State* L) {
            auto* game = static_cast<std::optional<emissions::history>*>(lua_touserdata(L, 1));
            game->emplace(lua_emissions::new_game(L, "demo", "Player", "Dr", scripts_folder()));
            return 0;
        };
        if (lua_cpcall(L, run, &game))
            throw std::runtime_error(lua_tostring(L, -1));
        return std::move(*game);
    }

    // A game of 24 regions: the demo's eight three times over, renamed,
    // each copy with the compatible policies of its original.
    emissions::history new_game_of_24()
    {
        emissions::history game = new_game();
        auto& regions = game.series.front().regions;
        const auto demo_regions = regions;
        for (const char* copy : {"_b", "_c"})
            for (const auto& [name, r] : demo_regions)
                regions.emplace(name + copy, r);
        return game;
    }

    lua_State* const L;
};

} // namespace demo_game

#endif
