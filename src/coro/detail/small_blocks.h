#ifndef VRDN_CORO_DETAIL_SMALL_BLOCKS_H
#define VRDN_CORO_DETAIL_SMALL_BLOCKS_H

#include <array>
#include <cstddef>
#include <vector>

namespace Coro {

// The allocator of the scheduler's Lua state. Scripts make and drop small
// blocks all the time (tables, strings, closures: the results of one waited
// event are four), and once a second thread exists (the sound refill thread
// always does) the C library's allocator takes atomic operations for each.
// The blocks of up to `largest` bytes that Lua drops are kept here, by size
// class, for the next ones of their class; larger blocks go to the C
// library. What is kept is freed with the allocator, after the state is
// closed. Under AddressSanitizer a kept block is poisoned until it is
// handed out again, so that a read of a dropped Lua object is still caught.
class SmallBlocks {
public:
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t largest = 256;

    SmallBlocks() = default;
    ~SmallBlocks();
    SmallBlocks(const SmallBlocks&) = delete;
    SmallBlocks& operator=(const SmallBlocks&) = delete;

    // Lua's allocator function, with the SmallBlocks as `self`: a block of
    // `new_size` bytes holding the first bytes of `block`, or none when
    // `new_size` is 0. Null when no block can be had; a block that shrinks
    // is never refused, as Lua requires.
    static void* allocate(void* self, void* block, std::size_t old_size, std::size_t new_size) noexcept;

private:
    // A block of the class of `size` (at most `largest`): a kept one, else a new one; null when none can be had.
    void* take(std::size_t size) noexcept;
    // A block that Lua no longer uses: kept when small, else freed.
    void drop(void* block, std::size_t size) noexcept;
    // Keeps a block of the class of `size`.
    void keep(void* block, std::size_t size) noexcept;
    void* resize(void* block, std::size_t old_size, std::size_t new_size) noexcept;

    std::array<std::vector<void*>, largest / granule> kept;
};

} // namespace Coro

#endif
