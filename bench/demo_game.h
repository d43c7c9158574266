#ifndef VRDN_BENCH_DEMO_GAME_H
#define VRDN_BENCH_DEMO_GAME_H

// The games the benchmarks play: the demo game of the package data, as its
// mission starts it, and larger games made from its eight regions.

#include "emissions/turn/history.h"
#include "lua_emissions/emissions_module.h"
#include "lua_emissions/new_game.h"

#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace demo_game {

inline std::string scripts_folder()
{
    return std::string(VRDN_SOURCE_DIR) + "/share/vrdn/scripts";
}

// A Lua state with the emissions module required from the demo data, saving
// into `save_folder`.
class state {
public:
    explicit state(const std::string& save_folder = "/nonexistent-save-folder") : L(luaL_newstate())
    {
        luaL_openlibs(L);
        lua_emissions::preload_module(L, "emissions", (scripts_folder() + "/policies.lua").c_str(),
                                      scripts_folder().c_str(), save_folder.c_str());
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

    // A game of the demo's eight regions `copies` times over, the copies
    // renamed ("_b", "_c", ... after the name), each with the compatible
    // policies of its original.
    emissions::history new_game_of(std::size_t copies)
    {
        emissions::history game = new_game();
        auto& regions = game.series.front().regions;
        const auto demo_regions = regions;
        for (std::size_t copy = 1; copy < copies; ++copy)
            for (const auto& [name, r] : demo_regions)
                regions.emplace(name + "_" + static_cast<char>('a' + copy), r);
        return game;
    }

    lua_State* const L;
};

} // namespace demo_game

#endif
