#include "frame_fixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

using AnnouncerTest = FrameTest;

TEST_F(AnnouncerTest, EachRequestMakesANewAnnouncer)
{
    start("a = dulo.get_achievement_manager_handle(1, 2) b = dulo.get_achievement_manager_handle()"
          " local d = dulo.describe(b) same = d.handle == b name = d.name");
    run();
    EXPECT_EQ(number("a"), 1);
    EXPECT_EQ(number("b"), 2);
    EXPECT_EQ(text("same"), "true");
    EXPECT_EQ(text("name"), "Achievement Manager Waitable");
    EXPECT_TRUE(errors.empty());
}

// The store announces after the pass, so a waiter wakes in the next frame.
TEST_F(AnnouncerTest, WaiterWakesInTheNextFrameWithTheName)
{
    start("local a = dulo.get_achievement_manager_handle()"
          " achievements_lua.register_achievement('first')"
          " achievements_lua.trigger_achievement('first')"
          " got = show(dulo.wait_on2(a))"
          " unlocked = achievements_lua.is_unlocked('first')");
    frame();
    EXPECT_EQ(text("got"), "<nil>");
    EXPECT_TRUE(store.is_unlocked("first"));
    frame();
    EXPECT_EQ(text("got"), "1:first");
    EXPECT_EQ(text("unlocked"), "true");
    EXPECT_EQ(read_text(data.base() / "achievements.cfg"), "first=1\n");
    EXPECT_TRUE(errors.empty());
}

// Names triggered while nobody listens wait; then each frame announces one,
// to every task waiting at that moment.
TEST_F(AnnouncerTest, QueuedNamesGoOnePerFrameToEveryWaiter)
{
    start("for _, n in ipairs({'a', 'b'}) do"
          " achievements_lua.register_achievement(n) achievements_lua.trigger_achievement(n) end");
    frames(3);
    EXPECT_FALSE(store.is_unlocked("a"));

    start("local a = dulo.get_achievement_manager_handle() heard1 = ''"
          " for i = 1, 2 do heard1 = heard1 .. show(dulo.wait_on2(a)) .. ';' end");
    start("local a = dulo.get_achievement_manager_handle() heard2 = ''"
          " for i = 1, 2 do heard2 = heard2 .. show(dulo.wait_on2(a)) .. ';' end");
    frame();
    EXPECT_TRUE(store.is_unlocked("a"));
    EXPECT_FALSE(store.is_unlocked("b"));
    frames(2);
    EXPECT_EQ(text("heard1"), "1:a;1:b;");
    EXPECT_EQ(text("heard2"), "2:a;2:b;");
    EXPECT_TRUE(errors.empty());
}

// A task that wakes through another handle stops listening: the next name
// waits until some task waits on an announcer again.
TEST_F(AnnouncerTest, WaiterWokenElsewhereStopsListening)
{
    start("a = dulo.get_achievement_manager_handle() local t = dulo.create_timer(0)"
          " achievements_lua.register_achievement('late')"
          " first = show(dulo.wait_on2(a, t))"
          " achievements_lua.trigger_achievement('late')"
          " dulo.yield() dulo.yield()"
          " second = show(dulo.wait_on2(a))");
    frames(2);
    EXPECT_EQ(text("first"), "2:finished");
    frame();
    EXPECT_FALSE(store.is_unlocked("late"));
    frames(3);
    EXPECT_EQ(text("second"), "1:late");
    EXPECT_TRUE(errors.empty());
}

// A second Lua state opened over a store of its own reaches that store
// only, and the first state goes on reaching its own: a name that the other
// store's file holds as unlocked is unlocked there alone.
TEST_F(AnnouncerTest, EachStateReachesTheStoreItWasOpenedOver)
{
    const boost::filesystem::path other_file = data.base() / "other.cfg";
    write_text(other_file, "shared=1\n");
    achievements::Manager other(other_file);
    Coro::Sched second;
    second.register_module([&other](lua_State* L) { luaopen_achievements(L, other); });
    const char* const chunk = "achievements_lua.register_achievement('shared')"
                              " unlocked = tostring(achievements_lua.is_unlocked('shared'))";
    ASSERT_EQ(luaL_dostring(second.state(), chunk), 0);
    start(chunk);
    run();
    EXPECT_EQ(text("unlocked"), "false");
    lua_getglobal(second.state(), "unlocked");
    EXPECT_STREQ(lua_tostring(second.state(), -1), "true");
    EXPECT_FALSE(store.is_unlocked("shared"));
    EXPECT_TRUE(other.is_unlocked("shared"));
    EXPECT_TRUE(errors.empty());
}

} // namespace
