#include "coro/detail/small_blocks.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

namespace Coro {
namespace {

bool is_small(std::size_t size)
{
    return size <= SmallBlocks::largest;
}

// The class of a small block of `size` bytes (1 or more), and its size.
std::size_t class_of(std::size_t size)
{
    return size <= SmallBlocks::chunk_header ? 0 : (size - SmallBlocks::chunk_header - 1) / SmallBlocks::granule;
}

std::size_t class_size(std::size_t size_class)
{
    return (size_class + 1) * SmallBlocks::granule + SmallBlocks::chunk_header;
}

// The link of a kept block to the next of its class.
void* next_of(const void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

// Under AddressSanitizer, `block` of `room` bytes is handed to Lua for
// `size` of them: only those can be read or written, so that an overrun of
// a Lua vector is caught at its end, not past its class's rounding.
void hand_out(void* block, std::size_t size, std::size_t room)
{
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + size, room - size);
}

// A block of `old_size` bytes that shrinks to `new_size` and cannot move:
// it stays where it is, larger than its size says, which its class can
// still use.
void* stays(void* block, std::size_t old_size, std::size_t new_size)
{
    hand_out(block, new_size, old_size);
    return block;
}

} // namespace

SmallBlocks::~SmallBlocks()
{
    for (std::size_t size_class = 0; size_class < class_count; ++size_class)
        release(size_class, 0);
}

void* SmallBlocks::allocate(void* self, void* block, std::size_t old_size, std::size_t new_size) noexcept
{
    assert(block || old_size == 0);
    auto& blocks = *static_cast<SmallBlocks*>(self);
    if (new_size == 0) {
        blocks.held -= old_size;
        blocks.drop(block, old_size);
        return nullptr;
    }
    void* given;
    if (!block)
        given = is_small(new_size) ? blocks.take(new_size) : std::malloc(new_size);
    else
        given = blocks.resize(block, old_size, new_size);
    if (given)
        blocks.held += new_size - old_size;
    return given;
}

void SmallBlocks::cycle_ended() noexcept
{
    for (std::size_t size_class = 0; size_class < class_count; ++size_class) {
        release(size_class, std::min(classes[size_class].count, classes[size_class].taken));
        classes[size_class].taken = 0;
    }
    // Beyond the bound the largest blocks go first.
    for (std::size_t size_class = class_count; size_class-- > 0 && kept_total > bound();) {
        const std::size_t excess = (kept_total - bound() + class_size(size_class) - 1) / class_size(size_class);
        const std::size_t count = classes[size_class].count;
        release(size_class, count - std::min(count, excess));
    }
}

std::size_t SmallBlocks::bound() const
{
    return std::max(kept_floor, held * kept_per_held);
}

void* SmallBlocks::take(std::size_t size) noexcept
{
    const std::size_t size_class = class_of(size);
    size_class_blocks& blocks = classes[size_class];
    ++blocks.taken;
    void* block = blocks.first;
    if (!block) {
        block = std::malloc(class_size(size_class));
        if (block)
            hand_out(block, size, class_size(size_class));
        return block;
    }
    blocks.first = next_of(block);
    // The next block of the class was dropped long ago, most likely out of
    // the cache: its link is fetched while Lua fills this one.
    __builtin_prefetch(blocks.first);
    hand_out(block, size, class_size(size_class));
    --blocks.count;
    kept_total -= class_size(size_class);
    return block;
}

void SmallBlocks::drop(void* block, std::size_t size) noexcept
{
    if (block && is_small(size)) {
        const std::size_t size_class = class_of(size);
        if (kept_total + class_size(size_class) <= bound()) {
            size_class_blocks& blocks = classes[size_class];
            // Lua may have held fewer bytes than the link takes.
            ASAN_UNPOISON_MEMORY_REGION(block, sizeof blocks.first);
            std::memcpy(block, &blocks.first, sizeof blocks.first);
            blocks.first = block;
            ++blocks.count;
            kept_total += class_size(size_class);
            // The link stays readable, so that the leak checker, which reads
            // no poisoned byte, follows the list to every kept block.
            ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof blocks.first,
                                      class_size(size_class) - sizeof blocks.first);
            return;
        }
    }
    std::free(block);
}

void SmallBlocks::release(std::size_t size_class, std::size_t count) noexcept
{
    size_class_blocks& blocks = classes[size_class];
    for (; blocks.count > count; --blocks.count) {
        void* block = blocks.first;
        ASAN_UNPOISON_MEMORY_REGION(block, class_size(size_class));
        blocks.first = next_of(block);
        kept_total -= class_size(size_class);
        std::free(block);
    }
}

// Within its class a small block stays where it is; two large blocks are the
// C library's. Any other change moves the bytes to a block of the new size,
// or, shrinking, stays where it is if it cannot move.
void* SmallBlocks::resize(void* block, std::size_t old_size, std::size_t new_size) noexcept
{
    if (is_small(old_size) && is_small(new_size) && class_of(old_size) == class_of(new_size)) {
        hand_out(block, new_size, class_size(class_of(new_size)));
        return block;
    }
    if (!is_small(old_size) && !is_small(new_size)) {
        if (void* moved = std::realloc(block, new_size))
            return moved;
        return new_size < old_size ? stays(block, old_size, new_size) : nullptr;
    }
    void* moved = is_small(new_size) ? take(new_size) : std::malloc(new_size);
    if (!moved)
        return new_size < old_size ? stays(block, old_size, new_size) : nullptr;
    std::memcpy(moved, block, old_size < new_size ? old_size : new_size);
    drop(block, old_size);
    return moved;
}

} // namespace Coro
