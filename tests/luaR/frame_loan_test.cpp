#include "luaR/frame_loan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using ::testing::HasSubstr;

namespace {

// A closure lent an int: counts its calls in it and returns the count and
// its own upvalue 2.
int count_lent_calls(lua_State* L)
{
    int& calls = luaR::lent<int>(L);
    lua_pushinteger(L, ++calls);
    lua_pushvalue(L, lua_upvalueindex(2));
    return 2;
}

const luaR::reg counter = luaR::reg::of<count_lent_calls>("count");

// The global `kept`: a counter lent `calls`, with the upvalue "second".
void keep_counter(lua_State* L, const luaR::frame_loan& loan, int& calls)
{
    lua_pushliteral(L, "second");
    loan.push_closure(L, counter, &calls, 1);
    lua_setglobal(L, "kept");
}

// A frame that lends a counter to `kept`, then fails.
int failing_frame(lua_State* L)
{
    const luaR::frame_loan loan("failed frame");
    keep_counter(L, loan, *static_cast<int*>(lua_touserdata(L, 1)));
    return luaL_error(L, "the frame failed");
}

class FrameLoanTest : public ::testing::Test {
protected:
    FrameLoanTest()
        : state(luaL_newstate(), lua_close), L(state.get())
    {
        luaL_openlibs(L);
    }

    // Runs the code protected: its error message, or empty when it ran.
    std::string run(const std::string& code)
    {
        if (luaL_dostring(L, code.c_str()) == 0)
            return {};
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        return message;
    }

    std::unique_ptr<lua_State, decltype(&lua_close)> state;
    lua_State* L;
    int calls = 0;
};

} // namespace

TEST_F(FrameLoanTest, TheClosureReachesItsObjectUntilTheFrameEnds)
{
    {
        const luaR::frame_loan loan("test frame");
        keep_counter(L, loan, calls);
        EXPECT_EQ(run("local n, second = kept(); assert(n == 1 and second == 'second')"), "");
        EXPECT_EQ(run("assert(kept() == 2)"), "");
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(run("kept()"), HasSubstr("count called after its test frame was made"));
    EXPECT_EQ(calls, 2);
}

TEST_F(FrameLoanTest, AFrameLeftByAnErrorEndsItsLoan)
{
    EXPECT_NE(lua_cpcall(L, failing_frame, &calls), 0);
    EXPECT_THAT(lua_tostring(L, -1), HasSubstr("the frame failed"));
    lua_pop(L, 1);
    EXPECT_THAT(run("kept()"), HasSubstr("count called after its failed frame was made"));
    EXPECT_EQ(calls, 0);
}

// A finaliser of the script that falls due in the same collection as the
// closure keeps the closure after the token's own finaliser has run (the
// newer userdata is finalised first): the closure is refused, while the
// frame still runs and as the state closes.
TEST_F(FrameLoanTest, AClosureKeptPastItsCollectionIsRefused)
{
    const luaR::frame_loan loan("test frame");
    ASSERT_EQ(run("local holder = {}\n"
                  "local p = newproxy(true)\n"
                  "getmetatable(p).__gc = function() revived = holder.kept; revived_ok, revived_message = pcall(revived) end\n"
                  "keep_in = function(f) holder.kept = f; p = nil end"),
              "");
    keep_counter(L, loan, calls);
    ASSERT_EQ(run("keep_in(kept); kept = nil; keep_in = nil; collectgarbage('collect')"), "");
    EXPECT_EQ(run("assert(revived and not revived_ok)"), "");
    EXPECT_THAT(run("revived()"), HasSubstr("a reader called after it was collected"));
    EXPECT_EQ(calls, 0);
}
