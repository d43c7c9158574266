#include "coro/detail/small_blocks.h"

#include <gtest/gtest.h>

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>
#include <string>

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

// A small block stays in place within its class, and a dropped one is the
// next of its class to be handed out.
TEST_F(SmallBlocksTest, DroppedSmallBlocksAreHandedOutAgain)
{
    void* block = filled(20, 'a');
    EXPECT_EQ(resize(block, 20, 32), block);
    void* moved = resize(block, 32, 33);
    EXPECT_NE(moved, block) << "a block of the next class moves";
    resize(moved, 33, 0);

    void* table = resize(nullptr, 0, 56);
    resize(table, 56, 0);
    void* again = resize(nullptr, 0, 50);
    void* other = resize(nullptr, 0, 50);
    EXPECT_EQ(again, table);
    EXPECT_NE(other, table);
    resize(again, 50, 0);
    resize(other, 50, 0);
}

// Under AddressSanitizer a dropped block is poisoned while it is kept, so
// that a read of a Lua object that was collected is caught.
TEST_F(SmallBlocksTest, KeptBlocksArePoisoned)
{
#if defined(__SANITIZE_ADDRESS__)
    void* block = filled(40, 'p');
    resize(block, 40, 0);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_EQ(resize(nullptr, 0, 48), block);
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    resize(block, 48, 0);
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

} // namespace
