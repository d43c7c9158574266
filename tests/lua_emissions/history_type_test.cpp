/*
 * Tests how a game is handed to Lua as userdata. push_history returns the pushed game and gives
 * the userdata a share of it. Every such value uses the metatable registered as
 * "emissions.history", and that metatable's __index is itself. Collecting the value, or closing
 * the state, releases its share. check_history gives back the same game, and for any other value
 * it raises Lua's standard bad-argument error.
 */
#include "lua_emissions/history_type.h"

#include "emissions/game_fixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

namespace {

// Owns a fresh Lua state for each test. The destructor closes it only when L is non-null, because
// a test that closes the state itself sets L to nullptr so the state is not closed twice.
struct LuaState : ::testing::Test {
    lua_State* L = luaL_newstate();
    ~LuaState() override
    {
        if (L)
            lua_close(L);
    }
};

std::shared_ptr<emissions::history> small_game()
{
    return std::make_shared<emissions::history>(fixture::new_game(fixture::plain_globe()));
}

TEST_F(LuaState, TwoGamesShareOneMetatableWhoseIndexIsItself)
{
    auto first = small_game();
    EXPECT_EQ(&lua_emissions::push_history(L, first), first.get());
    lua_emissions::push_history(L, small_game());
    // Two games are pushed, so the stack holds exactly two values; the two metatables are pushed
    // next, at -1 and -2.
    ASSERT_EQ(lua_gettop(L), 2);
    ASSERT_TRUE(lua_getmetatable(L, 1));
    ASSERT_TRUE(lua_getmetatable(L, 2));
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    luaL_getmetatable(L, "emissions.history");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    lua_getfield(L, -1, "__index");
    EXPECT_TRUE(lua_rawequal(L, -1, -2));
    // Drops the metatables and the __index field so that index 1 is the first game again for
    // check_history.
    lua_settop(L, 2);
    EXPECT_EQ(&lua_emissions::check_history(L, 1), first.get());
}

TEST_F(LuaState, TheCollectorDropsTheValuesShare)
{
    auto game = small_game();
    lua_emissions::push_history(L, game);
    // One share is held by the test and one by the userdata.
    EXPECT_EQ(game.use_count(), 2);
    lua_settop(L, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(game.use_count(), 1);
    // Pushed again with no collection: closing the state must finalize the userdata and give back
    // its share, or the count would stay at 2.
    lua_emissions::push_history(L, game);
    lua_close(L);
    L = nullptr;
    EXPECT_EQ(game.use_count(), 1);
}

// Wrapped as a C function and run through lua_pcall, so the argument error becomes a nonzero
// return with the message on the stack. The function has no name there, which is why the message
// reads '?'.
int check_argument(lua_State* L)
{
    lua_emissions::check_history(L, 1);
    return 0;
}

TEST_F(LuaState, AnyOtherValueIsABadArgument)
{
    lua_pushcfunction(L, check_argument);
    lua_newtable(L);
    ASSERT_NE(lua_pcall(L, 1, 0, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "bad argument #1 to '?' (emissions.history expected, got table)");
}

} // namespace
