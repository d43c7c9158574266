#include "coro/sched_fixture.h"

#include "core/logging.h"
#include "luaR/boundary.h"

#include <stdexcept>
#include <string>

using ::testing::ElementsAre;

namespace {

int destroyed = 0;

// Counts its destruction, to show which frames unwind.
struct Witness {
    ~Witness() { ++destroyed; }
};

int throws_runtime_error(lua_State*)
{
    Witness witness;
    throw std::runtime_error("Unknown region 'Atlantis'");
}

// An engine error repeating its argument in full, as a library's error does.
int throws_argument(lua_State* L)
{
    throw std::runtime_error(std::string("no file ") + luaL_checkstring(L, 1));
}

int raises_lua_error(lua_State* L)
{
    Witness witness;
    return luaL_error(L, "raised by %s", "the function");
}

int throws_non_standard(lua_State*)
{
    throw 7;
}

int answers_two(lua_State* L)
{
    lua_pushliteral(L, "first");
    lua_pushnumber(L, 2);
    return 2;
}

int claims_too_many(lua_State* L)
{
    lua_pushnumber(L, 1);
    return 3;
}

const luaR::reg functions[] = {
    luaR::reg::of<answers_two>("answers_two"),
    luaR::reg::of<throws_runtime_error>("raises"),
    luaR::reg::of<throws_argument>("no_file"),
    luaR::reg::of<throws_runtime_error, luaR::escapes>("escapes"),
    luaR::reg::of<raises_lua_error>("lua_error"),
    luaR::reg::of<throws_non_standard>("non_standard"),
    luaR::reg::of<claims_too_many>("too_many"),
};

class BoundaryTest : public SchedTest {
protected:
    BoundaryTest()
    {
        destroyed = 0;
        luaR::open_module(sched.state(), "probe", functions);
    }
};

} // namespace

// Each outcome as the calling task sees it, and the function's own frame
// unwound whichever way the failure left it.
TEST_F(BoundaryTest, OutcomesReachTheCallingTask)
{
    struct Case {
        const char* source;
        const char* message;
        int destroyed;
    };
    const Case cases[] = {
        {"probe.raises()", "[string \"test\"]:1: Unknown region 'Atlantis'", 1},
        {"probe.escapes()", "[no error message; C++ exception thrown?]", 1},
        {"probe.lua_error()", "[string \"test\"]:1: raised by the function", 1},
        {"probe.non_standard()", "[no error message; C++ exception thrown?]", 0},
    };
    for (const Case& c : cases) {
        errors.clear();
        destroyed = 0;
        start(c.source);
        run();
        EXPECT_THAT(errors, ElementsAre(c.message)) << c.source;
        EXPECT_EQ(destroyed, c.destroyed) << c.source;
    }

    // A script catches the Lua error of an engine exception like any other.
    start("ok, message = pcall(probe.raises) ; a, b = probe.answers_two()");
    run();
    EXPECT_EQ(text("ok"), "false");
    EXPECT_EQ(text("message"), "Unknown region 'Atlantis'");
    EXPECT_EQ(text("a"), "first");
    EXPECT_EQ(number("b"), 2);
}

// An engine error's text reaches the script raw, as Lua's own errors do, but
// bounded: its start and end within 1792 bytes, then its length, so that the
// log quotes it whole within its 2048 and never cuts it again.
TEST_F(BoundaryTest, EngineErrorsReachTheScriptRawButBounded)
{
    const std::string long_message =
        "no file " + std::string(888, 'A') + "\xe2\x80\xa6" + std::string(896, 'A') + " (100008 bytes)";
    const struct {
        const char* argument;
        std::string message;
        std::string logged;
    } cases[] = {
        {"'x\\nFORGED\\\\'", "no file x\nFORGED\\", "no file x\\nFORGED\\\\"},
        {"string.rep('A', 100000)", long_message, long_message},
    };
    for (const auto& c : cases) {
        start(std::string("ok, message = pcall(probe.no_file, ") + c.argument + ")");
        run();
        EXPECT_EQ(text("message"), c.message) << c.argument;
        EXPECT_EQ(logging::error_text(text("message")).str(), c.logged) << c.argument;
    }
}

TEST_F(BoundaryTest, StackCheckRefusesMoreResultsThanTheStackHolds)
{
#ifdef VRDN_LUA_STACK_CHECK
    start("probe.too_many()");
    run();
    EXPECT_THAT(errors, ElementsAre("[string \"test\"]:1: stack check: 3 results returned with 1 values on the stack"));
#else
    GTEST_SKIP() << "the stack check is part of debug and sanitizer builds";
#endif
}

TEST_F(BoundaryTest, ModuleIsAGlobalAndALoadedPackageAndLeavesTheStack)
{
    lua_State* L = sched.state();
    const int height = lua_gettop(L);
    const luaR::reg more[] = {luaR::reg::of<answers_two>("again")};
    luaR::open_module(L, "probe", more); // extends the table
    EXPECT_EQ(lua_gettop(L), height);

    lua_newtable(L);
    lua_pushnil(L);
    luaR::set_functions(L, -2, more); // a relative index names the table
    lua_pop(L, 1);
    lua_setglobal(L, "methods");
    EXPECT_EQ(lua_gettop(L), height);

    start("same = require('probe') == probe ; a = probe.again() ; b = methods.again() ; c = probe.answers_two()");
    run();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(text("same"), "true");
    EXPECT_EQ(text("a"), "first");
    EXPECT_EQ(text("b"), "first");
    EXPECT_EQ(text("c"), "first");
}
