/*
 * Counts the calls to the global operator new made between start and stop by replacing that
 * operator for the whole process. Delete only frees the block.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    // A zero-size request asks malloc for one byte, so it still gets a non-null block.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace allocation_count {

void start()
{
    allocations = 0;
    counting = true;
}

long stop()
{
    counting = false;
    return allocations;
}

} // namespace allocation_count
