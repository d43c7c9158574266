/*
 * Replaces the global new and delete forms with malloc and free so that allocation_count::start
 * and stop can count each operator new made between them. Counting stays off until start, so
 * allocations outside the measured span are ignored.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because the replaced operators may run on any thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

} // namespace

// Every replaceable form but the aligned ones (which keep their own pair),
// so that whatever one form allocates, the matching one frees.
namespace {

void* allocate(std::size_t size) noexcept
{
    if (counting)
        ++allocations;
    // malloc(0) may return null, which allocate_or_throw would take for failure, so a zero size
    // asks for one byte.
    return std::malloc(size ? size : 1);
}

void* allocate_or_throw(std::size_t size)
{
    if (void* block = allocate(size))
        return block;
    // The throwing forms report failure with bad_alloc, while the nothrow forms return null.
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate_or_throw(size);
}

void* operator new[](std::size_t size)
{
    return allocate_or_throw(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

namespace allocation_count {

void start()
{
    // The count is reset before counting starts, so each span begins at zero.
    allocations = 0;
    counting = true;
}

long stop()
{
    counting = false;
    return allocations;
}

} // namespace allocation_count
