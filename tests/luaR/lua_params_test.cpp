/*
 * Tests the luaR readers that turn fields of a Lua table into C++ values, the writer set_field,
 * the argument checks check_type, finite, field_of_view and seconds, and the userdata helpers
 * new_userdata and gc. The fixture owns a fresh state with the standard libraries, and table()
 * runs a chunk so that the table it returns sits alone at index 1. Each reader test then checks
 * that the stack holds only that table, so every reader pops whatever it pushed, even when it
 * throws.
 */
#include "luaR/lua_params.h"
#include "luaR/userdata.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// A Lua state with one table, made by `source`, on its stack.
class LuaParamsTest : public ::testing::Test {
protected:
    LuaParamsTest()
        : state(luaL_newstate(), lua_close), L(state.get())
    {
        luaL_openlibs(L);
    }

    void table(const char* source)
    {
        // Clearing the stack first puts the returned table at index 1, which is why tests can
        // address it as 1 or as -1 interchangeably.
        lua_settop(L, 0);
        // A fatal assertion here leaves only this helper, not the calling test, so a failed chunk
        // shows up as later failures too.
        ASSERT_EQ(luaL_dostring(L, source), 0) << lua_tostring(L, -1);
        ASSERT_TRUE(lua_istable(L, 1));
    }

    // The deleter is lua_close, so state.reset() closes the state in the middle of a test, which
    // the finaliser tests use to run every remaining __gc.
    std::unique_ptr<lua_State, decltype(&lua_close)> state;
    lua_State* L;
};

} // namespace

TEST_F(LuaParamsTest, ScalarReadersConvertPresentValuesAndDefaultAbsentOnes)
{
    table("return setmetatable({'first', s = 'text', u = 3.9, m = -1, d = 2.5, yes = true, one = 1},"
          " {__index = {inherited = 'from __index'}})");
    using luaR::get_parameter;
    EXPECT_EQ(get_parameter<std::string>(L, 1, 1), "first");
    // An absent position reads as the empty string rather than throwing, just as an absent name
    // does below.
    EXPECT_EQ(get_parameter<std::string>(L, 1, 2), "");
    EXPECT_EQ(get_parameter<std::string>(L, 1, "s"), "text");
    // Index -1 names the same table here, and "inherited" comes only from __index, so the readers
    // go through metamethods rather than raw access.
    EXPECT_EQ(get_parameter<std::string>(L, -1, "inherited"), "from __index");
    EXPECT_EQ(get_parameter<std::string>(L, 1, "absent"), "");
    // 3.9 is truncated to 3, not rounded.
    EXPECT_EQ(get_parameter<unsigned>(L, 1, "u"), 3u);
    // -1 read as unsigned wraps modulo 2^32 to 4294967295.
    EXPECT_EQ(get_parameter<unsigned>(L, 1, "m"), 4294967295u);
    EXPECT_EQ(get_parameter<unsigned>(L, 1, "absent"), 0u);
    EXPECT_EQ(get_parameter<double>(L, -1, "d"), 2.5);
    EXPECT_EQ(get_parameter<double>(L, 1, "absent"), 0.0);
    EXPECT_TRUE(get_parameter<bool>(L, 1, "yes"));
    // Only a boolean true reads as true; the number 1 reads false.
    EXPECT_FALSE(get_parameter<bool>(L, 1, "one"));
    EXPECT_FALSE(get_parameter<bool>(L, 1, "absent"));
    EXPECT_EQ(lua_gettop(L), 1);
}

// A text is read with all its bytes, by position, by name and in a pair: a
// name with a NUL is not the name before the NUL.
TEST_F(LuaParamsTest, TextsKeepEveryByte)
{
    // The doubled backslash reaches Lua as \0, so each of these strings holds a real NUL byte.
    table("return {'kind\\0x', name = 'c10\\0tail', pairs = {[1] = {'ui/box\\0x', 1}}}");
    using namespace std::string_literals;
    EXPECT_EQ(luaR::get_parameter<std::string>(L, 1, 1), "kind\0x"s);
    EXPECT_EQ(luaR::get_parameter<std::string>(L, 1, "name"), "c10\0tail"s);
    EXPECT_THAT(luaR::get_parameter<luaR::numbered_pairs>(L, 1, "pairs"),
                ElementsAre(Pair(1u, Pair("ui/box\0x"s, 1.0))));
    EXPECT_EQ(lua_gettop(L), 1);
}

// A field set by the engine has its whole key, NUL and all, and goes
// through the table's __newindex as lua_setfield would.
TEST_F(LuaParamsTest, FieldsAreSetUnderTheirWholeKeys)
{
    // The __newindex appends '!' to the key it receives, so the key's bytes and the metamethod's
    // run can both be checked from Lua.
    table("return setmetatable({}, {__newindex = function(t, k, v) rawset(t, k .. '!', v) end})");
    lua_pushinteger(L, 7);
    // set_field pops the value pushed above, which is why the stack is back to one slot.
    luaR::set_field(L, 1, std::string("a\0b", 3));
    ASSERT_EQ(lua_gettop(L), 1);
    lua_setglobal(L, "t");
    ASSERT_EQ(luaL_dostring(L, "assert(t['a\\0b!'] == 7 and t['a!'] == nil)"), 0) << lua_tostring(L, -1);
}

TEST_F(LuaParamsTest, ListsOfNumbers)
{
    table("return {empty = {}, holes = {1, nil, 3}}");
    EXPECT_TRUE(luaR::get_parameter<std::vector<double>>(L, 1, "empty").empty());
    // The nil at position 2 is read as 0.0, keeping the list's length at 3.
    EXPECT_THAT(luaR::get_parameter<std::vector<double>>(L, 1, "holes"), ElementsAre(1.0, 0.0, 3.0));
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaParamsTest, NumberedPairs)
{
    // Keys are truncated and converted: 2.7 becomes 2 and the string '5' becomes 5, the number 22
    // becomes the text "22", the string '2' becomes 2.0, and a missing second element becomes 0.0.
    table("return {pairs = {[1] = {'one', 1.5}, [2.7] = {22, '2'}, ['5'] = {'five'}}}");
    EXPECT_THAT(luaR::get_parameter<luaR::numbered_pairs>(L, 1, "pairs"),
                ElementsAre(Pair(1u, Pair("one", 1.5)), Pair(2u, Pair("22", 2.0)), Pair(5u, Pair("five", 0.0))));
    EXPECT_EQ(lua_gettop(L), 1);
}

// Every wrong type throws its text and leaves the stack as it was.
TEST_F(LuaParamsTest, WrongTypesThrowTheirTexts)
{
    // Numeric strings are not taken as numbers, nor numbers as strings, unlike Lua's own
    // coercions; an absent field read as a list throws instead of giving an empty one.
    table("return {'x', 12, n = '12', s = 12, list = {1, 'x'}, notlist = 4,"
          " badpair = {[1] = 'text'}, badtext = {[1] = {{}, 1}}}");
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* message;
    };
    using luaR::get_parameter;
    // Only the numbered-pairs reader's own table check names the key and the type found; its inner
    // checks and the other readers give the bare "expected" texts.
    const Case cases[] = {
        {"numeric string as unsigned", [this] { get_parameter<unsigned>(L, 1, "n"); }, "expected number"},
        {"numeric string as double", [this] { get_parameter<double>(L, 1, "n"); }, "expected number"},
        {"number as text", [this] { get_parameter<std::string>(L, 1, "s"); }, "expected string"},
        {"number as text by position", [this] { get_parameter<std::string>(L, 1, 2); }, "expected string"},
        {"absent list", [this] { get_parameter<std::vector<double>>(L, 1, "absent"); }, "expected table"},
        {"number as list", [this] { get_parameter<std::vector<double>>(L, 1, "notlist"); }, "expected table"},
        {"text in a list", [this] { get_parameter<std::vector<double>>(L, 1, "list"); }, "expected number"},
        {"absent pairs", [this] { get_parameter<luaR::numbered_pairs>(L, 1, "x"); },
         "lua_getparam::map<int, pair<string, number> expected table: x, got:nil"},
        {"number as pairs", [this] { get_parameter<luaR::numbered_pairs>(L, 1, "notlist"); },
         "lua_getparam::map<int, pair<string, number> expected table: notlist, got:number"},
        {"pair that is no table", [this] { get_parameter<luaR::numbered_pairs>(L, 1, "badpair"); }, "expected table"},
        {"pair whose text is a table", [this] { get_parameter<luaR::numbered_pairs>(L, 1, "badtext"); },
         "expected string"},
    };
    for (const Case& c : cases) {
        // Only std::runtime_error is caught, so another exception type ends the test; a read that
        // returns normally is recorded as a failure.
        try {
            c.read();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
        // Checked after a throw as well, so a reader must undo its pushes before it throws.
        EXPECT_EQ(lua_gettop(L), 1) << c.what;
    }
}

TEST_F(LuaParamsTest, CheckTypeRaisesALuaErrorNamingBothTypes)
{
    // A lambda without captures converts to lua_CFunction, so it can be pushed directly.
    lua_pushcfunction(L, [](lua_State* L) {
        lua_pushinteger(L, luaR::check_type(L, 1, LUA_TTABLE, "card"));
        return 1;
    });
    lua_setglobal(L, "check");
    ASSERT_EQ(luaL_dostring(L, "return check({})"), 0);
    EXPECT_EQ(lua_tointeger(L, -1), LUA_TTABLE);
    EXPECT_NE(luaL_dostring(L, "return check(5)"), 0);
    // The error carries the chunk's position prefix, as luaL_error gives, then the argument's name
    // and both type names; a missing argument is reported as "no value".
    EXPECT_STREQ(lua_tostring(L, -1), "[string \"return check(5)\"]:1: card: expected table, got number");
    EXPECT_NE(luaL_dostring(L, "return check()"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "[string \"return check()\"]:1: card: expected table, got no value");
}

TEST_F(LuaParamsTest, NumbersForTheSceneLibraryMustBeFiniteAsFloatsAndTimesNumbers)
{
    lua_pushcfunction(L, [](lua_State* L) {
        lua_pushnumber(L, luaR::finite(L, luaL_checknumber(L, 1), "movable.set_position: x"));
        return 1;
    });
    lua_setglobal(L, "finite");
    lua_pushcfunction(L, [](lua_State* L) {
        lua_pushnumber(L, luaR::field_of_view(L, luaL_checknumber(L, 1), "director.set_fovy: field of view"));
        return 1;
    });
    lua_setglobal(L, "field_of_view");
    lua_pushcfunction(L, [](lua_State* L) {
        lua_pushnumber(L, luaR::seconds(L, luaL_checknumber(L, 1), "toolkit.set_tooltip: delay"));
        return 1;
    });
    lua_setglobal(L, "seconds");
    struct Case {
        const char* call;
        const char* result; // the number given back, or the error without its position
    };
    const Case cases[] = {
        {"finite(-0)", "-0"},
        {"finite(3.4028234663852886e38)", "3.4028234663852886e+38"},
        // Rounds down to the largest float; the midpoint above it rounds up.
        {"finite(3.4028235677973362e38)", "3.4028235677973362e+38"},
        {"finite(-3.4028235677973366e38)", "movable.set_position: x is not a finite number: -3.4028235677973e+38"},
        {"finite(1e39)", "movable.set_position: x is not a finite number: 1e+39"},
        {"finite(math.huge)", "movable.set_position: x is not a finite number: inf"},
        {"finite(-math.huge)", "movable.set_position: x is not a finite number: -inf"},
        {"finite(0/0)", "movable.set_position: x is not a finite number: nan"},
        {"finite(-(0/0))", "movable.set_position: x is not a finite number: nan"},
        {"field_of_view(0)", "0"},
        {"field_of_view(-0)", "-0"},
        {"field_of_view(179.9)", "179.90000000000001"},
        {"field_of_view(179.99998474121094)", "179.99998474121094"},
        {"field_of_view(-0.001)", "director.set_fovy: field of view is outside [0, 180): -0.001"},
        // Below 180, but 180 once made a float.
        {"field_of_view(179.999999)", "director.set_fovy: field of view is outside [0, 180): 179.999999"},
        {"field_of_view(180)", "director.set_fovy: field of view is outside [0, 180): 180"},
        {"field_of_view(1e39)", "director.set_fovy: field of view is outside [0, 180): 1e+39"},
        {"field_of_view(0/0)", "director.set_fovy: field of view is outside [0, 180): nan"},
        // Times keep their infinities and negative values; NaN alone is refused.
        {"seconds(0.5)", "0.5"},
        {"seconds(-1)", "-1"},
        {"seconds(math.huge)", "inf"},
        {"seconds(-math.huge)", "-inf"},
        {"seconds(0/0)", "toolkit.set_tooltip: delay is not a number: nan"},
        {"seconds(-(0/0))", "toolkit.set_tooltip: delay is not a number: nan"},
        {"seconds('nan')", "toolkit.set_tooltip: delay is not a number: nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        lua_settop(L, 0);
        // '%.17g' prints enough digits to show the exact double returned, so a value rounded by
        // the check would show a different text.
        const std::string source = std::string("return string.format('%.17g', ") + c.call + ")";
        if (luaL_dostring(L, source.c_str()) == 0) {
            EXPECT_STREQ(lua_tostring(L, -1), c.result);
        } else {
            // Only the end of the message is compared, after the chunk name and line, which the
            // cases leave out.
            EXPECT_THAT(lua_tostring(L, -1), ::testing::EndsWith(std::string("\"]:1: ") + c.result));
        }
    }
}

namespace {

// An engine object held in a userdata; counts its destructions.
struct Held {
    // Keeps a reference to the test's counter, which must outlive every Held.
    explicit Held(int& destroyed) : destroyed(destroyed) {}
    ~Held() { ++destroyed; }
    int& destroyed;
};

struct Other {};

// 64-byte alignment is more than a Lua block is taken to guarantee, which the static_assert below
// relies on.
struct alignas(64) Overaligned {};

// What Lua can place: a block aligned for a pointer or a double, not more.
static_assert(luaR::detail::fits_lua_alignment<Held>);
static_assert(luaR::detail::fits_lua_alignment<double>);
static_assert(!luaR::detail::fits_lua_alignment<Overaligned>);

// Builds a Held in place inside a new userdata from the given arguments, then gives it a fresh
// metatable whose __gc is gc<Held>, leaving the userdata on top of the stack.
void push_held(lua_State* L, int& destroyed)
{
    luaR::new_userdata<Held>(L, destroyed);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, luaR::gc<Held>);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
}

} // namespace

TEST_F(LuaParamsTest, FinaliserRunsTheDestructorOnceWhenCollected)
{
    int collected = 0;
    int closed = 0;
    push_held(L, collected);
    lua_pop(L, 1);
    // Popped and unreferenced, the userdata is collected here and its destructor runs.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(collected, 1);

    push_held(L, closed);
    lua_setglobal(L, "kept");
    // Held by a global, it survives the collection and is destroyed only when the state closes.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(closed, 0);
    state.reset();
    EXPECT_EQ(closed, 1);
    // The first object is not destroyed a second time when the state closes.
    EXPECT_EQ(collected, 1);
}

// A script that reaches the finaliser through the metatable cannot run it
// twice, nor on anything else: not on a userdata of its own given the
// metatable, nor through another type's finaliser put in the metatable.
TEST_F(LuaParamsTest, FinaliserCalledByHandRunsOnlyOnce)
{
    int destroyed = 0;
    push_held(L, destroyed);
    lua_setglobal(L, "held");
    lua_pushcfunction(L, luaR::gc<Other>);
    lua_setglobal(L, "other_gc");
    // In turn, the script calls __gc on a proxy given Held's metatable, calls gc<Other> on the
    // real userdata, and calls gc with 5, with nothing, and twice with the real userdata; only one
    // of the two real calls may destroy it. It then records whether the userdata has lost its
    // metatable.
    ASSERT_EQ(luaL_dostring(L, "local mt = getmetatable(held)"
                               " local forged = newproxy() ; debug.setmetatable(forged, mt)"
                               " mt.__gc(forged) ; forged = nil ; collectgarbage('collect')"
                               " local gc = mt.__gc ; mt.__gc = other_gc"
                               " other_gc(held) ; mt.__gc = gc"
                               " gc(5) ; gc() ; gc(held) ; gc(held)"
                               " detached = getmetatable(held) == nil"),
              0)
        << lua_tostring(L, -1);
    EXPECT_EQ(destroyed, 1);
    lua_getglobal(L, "detached");
    // After destroying the object, gc removes the userdata's metatable, so a later __gc cannot
    // reach it again.
    EXPECT_TRUE(lua_toboolean(L, -1));
    state.reset();
    // Closing the state does not destroy the object a second time.
    EXPECT_EQ(destroyed, 1);
}
