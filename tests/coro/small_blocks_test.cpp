#include "coro/detail/cycle_watch.h"
#include "coro/detail/small_blocks.h"

#include <gtest/gtest.h>

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Coro::SmallBlocks;

// Lua's calls of the allocator, on blocks whose bytes are checked.
class SmallBlocksTest : public ::testing::Test {
protected:
    void* resize(void* block, std::size_t old_size, std::size_t new_size)
    {
        return SmallBlocks::allocate(&blocks, block, old_size, new_size);
    }

    void* filled(std::size_t size, char with)
    {
        void* block = resize(nullptr, 0, size);
        std::memset(block, with, size);
        return block;
    }

    static bool holds(const void* block, std::size_t size, char with)
    {
        return std::string(static_cast<const char*>(block), size) == std::string(size, with);
    }

    // Makes `count` blocks of `size` bytes, then drops them; returns them.
    std::set<void*> made_and_dropped(std::size_t count, std::size_t size)
    {
        std::vector<void*> made(count);
        for (void*& block : made)
            block = filled(size, 'm');
        for (void* block : made)
            resize(block, size, 0);
        return std::set<void*>(made.begin(), made.end());
    }

    SmallBlocks blocks;
};

// Growing and shrinking keep the bytes that both sizes hold, across the
// small classes, between small and large blocks and among large ones.
TEST_F(SmallBlocksTest, ResizingKeepsTheBytes)
{
    const struct {
        std::size_t from, to;
    } changes[] = {
        {1, 16}, {16, 17}, {40, 24}, {200, 256}, {256, 257}, {300, 100}, {300, 5000}, {5000, 400}, {1000, 1},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(std::to_string(change.from) + " to " + std::to_string(change.to));
        void* block = filled(change.from, 'x');
        block = resize(block, change.from, change.to);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(holds(block, std::min(change.from, change.to), 'x'));
        std::memset(block, 'y', change.to); // the whole new size is there to write
        resize(block, change.to, 0);
    }
}

// A small block stays in place within its class (the sizes that fill one
// chunk of the C library), and a dropped one is the next of its class to be
// handed out.
TEST_F(SmallBlocksTest, DroppedSmallBlocksAreHandedOutAgain)
{
    void* block = filled(20, 'a');
    EXPECT_EQ(resize(block, 20, 24), block);
    void* moved = resize(block, 24, 25);
    EXPECT_NE(moved, block) << "a block of the next class moves";
    EXPECT_EQ(resize(moved, 25, 40), moved);
    resize(moved, 40, 0);

    void* table = resize(nullptr, 0, 56);
    resize(table, 56, 0);
    void* again = resize(nullptr, 0, 50);
    void* other = resize(nullptr, 0, 50);
    EXPECT_EQ(again, table);
    EXPECT_NE(other, table);
    resize(again, 50, 0);
    resize(other, 50, 0);
}

// A class keeps across the end of a collection cycle what it handed out in
// that cycle; a class that handed out nothing in a whole cycle gives its
// blocks back, so that one phase of a game leaves nothing to the next.
TEST_F(SmallBlocksTest, AClassUnusedForACycleGivesItsBlocksBack)
{
    const std::set<void*> tables = made_and_dropped(1000, 56);
    blocks.cycle_ended();
    EXPECT_EQ(blocks.kept_bytes(), 1000 * 56u);
    EXPECT_EQ(made_and_dropped(1000, 56), tables) << "kept for the next tables";

    blocks.cycle_ended();
    made_and_dropped(1000, 200);
    EXPECT_EQ(blocks.kept_bytes(), 1000 * (56u + 200u));
    blocks.cycle_ended();
    EXPECT_EQ(blocks.kept_bytes(), 1000 * 200u) << "the tables' blocks went back";
    blocks.cycle_ended();
    EXPECT_EQ(blocks.kept_bytes(), 0u);
}

// What is kept weighs at most the floor, or twice what Lua holds: a block
// dropped beyond it is freed at once, and the end of a cycle gives back what
// a fall of the held bytes left beyond it.
TEST_F(SmallBlocksTest, WhatIsKeptStaysWithinItsBound)
{
    constexpr std::size_t floor = SmallBlocks::kept_floor;
    constexpr std::size_t count = 2 * floor / 40;
    void* held = resize(nullptr, 0, 2 * floor); // never touched
    ASSERT_NE(held, nullptr);
    made_and_dropped(count, 40);
    EXPECT_EQ(blocks.kept_bytes(), count * 40) << "within twice what Lua holds";

    resize(held, 2 * floor, 0);
    made_and_dropped(1000, 40);
    EXPECT_EQ(blocks.kept_bytes(), (count - 1000) * 40) << "beyond the floor, dropped blocks are freed";

    blocks.cycle_ended();
    EXPECT_LE(blocks.kept_bytes(), floor);
    EXPECT_GT(blocks.kept_bytes(), floor - 40) << "kept up to the floor";
}

// The end of every collection cycle of the state reaches the allocator, a
// full collection's included: a phase of tables, held, then dropped, leaves
// no more than the floor kept, again and again.
TEST_F(SmallBlocksTest, EachCollectionOfTheStateGivesBack)
{
    lua_State* L = lua_newstate(&SmallBlocks::allocate, &blocks);
    ASSERT_NE(L, nullptr);
    Coro::watch_cycles(L, blocks);
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(luaL_dostring(L, "local held = {} for i = 1, 200000 do held[i] = {} end"), 0);
        lua_gc(L, LUA_GCCOLLECT, 0);
        EXPECT_LE(blocks.kept_bytes(), SmallBlocks::kept_floor);
    }
    lua_close(L);
}

// Under AddressSanitizer a dropped block is poisoned while it is kept, all
// of it and across the end of a cycle, so that a read of a Lua object that
// was collected is caught.
TEST_F(SmallBlocksTest, KeptBlocksArePoisoned)
{
#if defined(__SANITIZE_ADDRESS__)
    void* block = filled(40, 'p');
    resize(block, 40, 0);
    blocks.cycle_ended();
    // All but the link to the next kept block, which the leak checker reads.
    for (std::size_t byte = sizeof(void*); byte < 40; ++byte)
        EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + byte)) << byte;
    EXPECT_EQ(resize(nullptr, 0, 36), block);
    EXPECT_EQ(__asan_region_is_poisoned(block, 36), nullptr);
    resize(block, 36, 0);
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

// Under AddressSanitizer a block handed to Lua is poisoned from the first
// byte past the size Lua asked for, however the block was had: new or kept,
// grown or shrunk within its class, moved to another class, or a block of
// fewer bytes than the link that a kept block holds.
TEST_F(SmallBlocksTest, BytesPastTheSizeAskedForArePoisoned)
{
#if defined(__SANITIZE_ADDRESS__)
    const auto usable_up_to = [](void* block, std::size_t size) {
        EXPECT_EQ(__asan_region_is_poisoned(block, size), nullptr) << size;
        EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + size)) << size;
    };
    const struct {
        std::size_t first, then;
    } sizes[] = {{4, 4}, {4, 20}, {36, 33}, {33, 40}, {24, 8}, {100, 230}, {40, 1}, {1, 264}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.first) + " then " + std::to_string(size.then));
        void* fresh = resize(nullptr, 0, size.first);
        usable_up_to(fresh, size.first);
        void* resized = resize(fresh, size.first, size.then);
        usable_up_to(resized, size.then);
        resize(resized, size.then, 0);
        void* kept = resize(nullptr, 0, size.then);
        EXPECT_EQ(kept, resized) << "a kept block again";
        usable_up_to(kept, size.then);
        resize(kept, size.then, 0);
    }
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

} // namespace
