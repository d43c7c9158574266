#include "coro/detail/small_blocks.h"

#include <sanitizer/asan_interface.h>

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
    return (size - 1) / SmallBlocks::granule;
}

std::size_t class_size(std::size_t size_class)
{
    return (size_class + 1) * SmallBlocks::granule;
}

} // namespace

SmallBlocks::~SmallBlocks()
{
    for (std::size_t size_class = 0; size_class < kept.size(); ++size_class) {
        for (void* block : kept[size_class]) {
            ASAN_UNPOISON_MEMORY_REGION(block, class_size(size_class));
            std::free(block);
        }
    }
}

void* SmallBlocks::allocate(void* self, void* block, std::size_t old_size, std::size_t new_size) noexcept
{
    auto& blocks = *static_cast<SmallBlocks*>(self);
    if (new_size == 0) {
        blocks.drop(block, old_size);
        return nullptr;
    }
    if (!block)
        return is_small(new_size) ? blocks.take(new_size) : std::malloc(new_size);
    return blocks.resize(block, old_size, new_size);
}

void* SmallBlocks::take(std::size_t size) noexcept
{
    const std::size_t size_class = class_of(size);
    std::vector<void*>& blocks = kept[size_class];
    if (blocks.empty())
        return std::malloc(class_size(size_class));
    void* block = blocks.back();
    blocks.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(block, class_size(size_class));
    return block;
}

void SmallBlocks::drop(void* block, std::size_t size) noexcept
{
    if (block && is_small(size))
        keep(block, size);
    else
        std::free(block);
}

// A block for which its list finds no room goes back to the C library.
void SmallBlocks::keep(void* block, std::size_t size) noexcept
{
    const std::size_t size_class = class_of(size);
    try {
        kept[size_class].push_back(block);
    } catch (...) {
        std::free(block);
        return;
    }
    ASAN_POISON_MEMORY_REGION(block, class_size(size_class));
}

// Within its class a small block stays where it is; two large blocks are the
// C library's. Any other change moves the bytes to a block of the new size;
// a shrinking block that cannot move stays where it is, larger than its
// size says, which its class can still use.
void* SmallBlocks::resize(void* block, std::size_t old_size, std::size_t new_size) noexcept
{
    if (is_small(old_size) && is_small(new_size) && class_of(old_size) == class_of(new_size))
        return block;
    if (!is_small(old_size) && !is_small(new_size)) {
        if (void* moved = std::realloc(block, new_size))
            return moved;
        return new_size < old_size ? block : nullptr;
    }
    void* moved = is_small(new_size) ? take(new_size) : std::malloc(new_size);
    if (!moved)
        return new_size < old_size ? block : nullptr;
    std::memcpy(moved, block, old_size < new_size ? old_size : new_size);
    drop(block, old_size);
    return moved;
}

} // namespace Coro
