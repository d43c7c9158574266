/*
 * Gives FreeType a C-heap allocator that puts each block's size in a header before it. With that
 * header, release and reallocate keep in_use exact without FreeType passing a size. Every
 * allocation and reallocation first asks may_allocate, which counts down a limit that tests set
 * through limit_freetype_allocations.
 */
#include "layout/detail/freetype_memory.h"

#include <cstdlib>
#include <cstring>

namespace Layout {
namespace detail {

namespace {

// Each block carries its size in a header of the strictest alignment.
constexpr std::size_t header = alignof(std::max_align_t);

std::size_t in_use = 0;
std::size_t allowed = no_allocation_limit;

bool may_allocate()
{
    if (allowed == 0)
        return false;
    // Example: a limit of 2 lets two requests through, bringing it to 0, and the third fails; the
    // unlimited value is never counted down.
    if (allowed != no_allocation_limit)
        --allowed;
    return true;
}

std::size_t size_of(void* block)
{
    std::size_t size;
    std::memcpy(&size, static_cast<unsigned char*>(block) - header, sizeof size);
    return size;
}

void* allocate(FT_Memory, long size)
{
    // A zero or negative size gets null and is not counted.
    if (size <= 0 || !may_allocate())
        return nullptr;
    // Zeroed: FreeType 2.12's cache manager never sets its count of cached
    // bytes, and a failed cache start-up releases fields it never set.
    auto* raw = static_cast<unsigned char*>(std::calloc(1, header + static_cast<std::size_t>(size)));
    if (!raw)
        return nullptr;
    const auto bytes = static_cast<std::size_t>(size);
    std::memcpy(raw, &bytes, sizeof bytes);
    in_use += bytes;
    return raw + header;
}

void release(FT_Memory, void* block)
{
    if (!block)
        return;
    in_use -= size_of(block);
    std::free(static_cast<unsigned char*>(block) - header);
}

void* reallocate(FT_Memory memory, long, long new_size, void* block)
{
    if (!block)
        return allocate(memory, new_size);
    // A refused or failed reallocation returns null and leaves the old block and the count
    // unchanged, as realloc keeps the original on failure.
    if (new_size <= 0 || !may_allocate())
        return nullptr;
    const std::size_t old_bytes = size_of(block);
    auto* raw = static_cast<unsigned char*>(
        std::realloc(static_cast<unsigned char*>(block) - header, header + static_cast<std::size_t>(new_size)));
    if (!raw)
        return nullptr;
    const auto bytes = static_cast<std::size_t>(new_size);
    std::memcpy(raw, &bytes, sizeof bytes);
    // The count moves by the difference: growing from 100 to 160 bytes adds 60.
    in_use = in_use - old_bytes + bytes;
    return raw + header;
}

// User data first, then the allocate, free and realloc hooks in FT_MemoryRec_'s field order.
FT_MemoryRec_ memory_record = {nullptr, allocate, release, reallocate};

} // namespace

FT_Memory freetype_memory()
{
    return &memory_record;
}

std::size_t freetype_bytes_in_use()
{
    return in_use;
}

void limit_freetype_allocations(std::size_t count)
{
    allowed = count;
}

} // namespace detail
} // namespace Layout
