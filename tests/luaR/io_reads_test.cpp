#include "support/capped_script.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <vector>

// Seeded rounds of every form of read whose file a finaliser closes at a
// random point (closed_reads.lua): each read answers what the same read of
// an open file answers, or nil and "file closed during read", or refuses a
// file closed before it; none reads a closed file. The rounds reach each of
// those outcomes, the file closed inside a read among them.
TEST(ClosedReads, AnswerOrStopWhereAFinaliserClosesTheFile)
{
    const std::vector<lua_Number> counts =
        call_seeded("luaR/closed_reads.lua", "rounds", {4000}, 5);
    EXPECT_EQ(counts[0], 4000);
    EXPECT_GT(counts[1], 1000) << "read with the file open";
    EXPECT_GT(counts[2], 100) << "read whole, the file closed as the last string was made";
    EXPECT_GT(counts[3], 100) << "cut short";
    EXPECT_GT(counts[4], 100) << "the file closed before the read";
}

// A string of no bytes made from no source (a NULL pointer, as a reader
// that read nothing may hand): first made, then found again. The sanitizer
// tree stopped where the NULL reached memcpy or memcmp.
TEST(EmptyStrings, AreMadeFromNoSource)
{
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    lua_pushlstring(L, nullptr, 0);
    lua_pushlstring(L, nullptr, 0);
    for (int index : {1, 2}) {
        size_t length = 1;
        const char* s = lua_tolstring(L, index, &length);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_STREQ(s, "");
    }
    EXPECT_TRUE(lua_rawequal(L, 1, 2));
}
