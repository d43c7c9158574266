#ifndef VRDN_CORO_DETAIL_SMALL_BLOCKS_H
#define VRDN_CORO_DETAIL_SMALL_BLOCKS_H

#include <array>
#include <cstddef>

namespace Coro {

// The allocator of the scheduler's Lua state. Scripts make and drop small
// blocks all the time (tables, strings, closures: the results of one waited
// event are four), and once a second thread exists (the sound refill thread
// always does) the C library's allocator takes atomic operations for each.
// The blocks of up to `largest` bytes that Lua drops are kept here, by size
// class, for the next ones of their class; larger blocks go to the C
// library. A class holds the sizes that fill the same chunk of the C
// library's allocator (a multiple of `granule` less its `chunk_header`), so a
// block costs no more room than the C library gives it. Under
// AddressSanitizer a kept block is poisoned until it is handed out again, so
// that a read of a dropped Lua object is still caught; only its first word,
// the link to the next kept block of its class, stays readable, so that the
// leak checker finds every kept block from the list. A block handed out is
// poisoned past the bytes Lua asked for, so that an overrun of a Lua vector
// is caught where the vector ends, not where its class ends.
//
// A game allocates in phases (a turn's tables, then strings for the screen,
// then larger records), so what is kept goes back to the C library, where
// other sizes can use it, in two ways:
// - the blocks kept in all weigh at most `kept_floor` bytes or
//   `kept_per_held` times the bytes Lua holds, whichever is more (a cycle
//   of the collector drops about as much as Lua holds): a block dropped
//   beyond that is freed at once;
// - at the end of each collection cycle (`cycle_ended`), each class keeps
//   no more blocks than it handed out during that cycle, and all of them
//   again within the bound above: a class that no script uses any more
//   keeps nothing.
// What is still kept is freed with the allocator, after the state is closed.
//
// One SmallBlocks serves one Lua state, on the one thread that runs it: it
// takes no lock.
class SmallBlocks {
public:
    static constexpr std::size_t granule = 16;
    static constexpr std::size_t class_count = 16;
    static constexpr std::size_t chunk_header = 8;
    static constexpr std::size_t largest = class_count * granule + chunk_header;
    static constexpr std::size_t kept_floor = std::size_t(4) << 20;
    static constexpr std::size_t kept_per_held = 2;

    SmallBlocks() = default;
    ~SmallBlocks();
    SmallBlocks(const SmallBlocks&) = delete;
    SmallBlocks& operator=(const SmallBlocks&) = delete;

    // Lua's allocator function, with the SmallBlocks as `self`: a block of
    // `new_size` bytes holding the first bytes of `block`, or none when
    // `new_size` is 0. Null when no block can be had; a block that shrinks
    // is never refused, as Lua requires. Lua 5.1 passes a null block only
    // with an old size of 0, and with any other block the size it last gave.
    static void* allocate(void* self, void* block, std::size_t old_size, std::size_t new_size) noexcept;

    // Gives back what the collection cycle that just ended showed to be unused.
    void cycle_ended() noexcept;

    // The bytes kept for Lua.
    std::size_t kept_bytes() const { return kept_total; }

private:
    // A block of the class of `size` (at most `largest`): a kept one, else a new one; null when none can be had.
    void* take(std::size_t size) noexcept;
    // A block that Lua no longer uses: kept when small and within the bound, else freed.
    void drop(void* block, std::size_t size) noexcept;
    // Frees kept blocks of class `size_class` until it keeps `count`.
    void release(std::size_t size_class, std::size_t count) noexcept;
    void* resize(void* block, std::size_t old_size, std::size_t new_size) noexcept;
    // What may be kept in all.
    std::size_t bound() const;

    // The kept blocks of a class, each holding the next in its first bytes.
    struct size_class_blocks {
        void* first = nullptr;
        std::size_t count = 0;
        // Blocks handed out since the end of the last collection cycle.
        std::size_t taken = 0;
    };

    std::array<size_class_blocks, class_count> classes;
    // The bytes Lua holds.
    std::size_t held = 0;
    std::size_t kept_total = 0;
};

} // namespace Coro

#endif
