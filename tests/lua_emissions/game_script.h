#ifndef VRDN_TESTS_LUA_EMISSIONS_GAME_SCRIPT_H
#define VRDN_TESTS_LUA_EMISSIONS_GAME_SCRIPT_H

// A Lua state holding small games of the model fixture as globals, and a
// runner of script chunks against them.

#include "emissions/game_fixture.h"
#include "lua_emissions/history_type.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <utility>

namespace fixture {

class GameScript : public ::testing::Test {
protected:
    GameScript() { luaL_openlibs(L); }
    ~GameScript() override { lua_close(L); }

    // Makes `name` a global game value over `start`, with `cards`; returns
    // the game.
    emissions::history& add_game(const char* name, const emissions::globe& start = plain_globe(),
                                 emissions::card_map cards = {})
    {
        auto game = std::make_shared<emissions::history>(new_game(start, std::move(cards)));
        emissions::history& result = lua_emissions::push_history(L, std::move(game));
        lua_setglobal(L, name);
        return result;
    }

    // Runs the chunk; its error message, or "" when it ran through.
    std::string run(const std::string& chunk)
    {
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
            lua_pop(L, 1);
            return message;
        }
        return "";
    }

    lua_State* L = luaL_newstate();
};

} // namespace fixture

#endif
