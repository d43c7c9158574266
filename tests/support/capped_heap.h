#ifndef VRDN_TESTS_SUPPORT_CAPPED_HEAP_H
#define VRDN_TESTS_SUPPORT_CAPPED_HEAP_H

#include <cstdlib>

// A Lua allocator over a heap that holds at most `limit` bytes, given to
// lua_newstate with the heap as its data: a call that asks for gigabytes
// fails at once with Lua's memory error instead of taking the machine's
// memory (or, under AddressSanitizer, ending the run).
struct CappedHeap {
    std::size_t limit;
    std::size_t held = 0;

    static void* allocate(void* self, void* block, std::size_t old_size, std::size_t new_size) noexcept
    {
        auto& heap = *static_cast<CappedHeap*>(self);
        if (new_size == 0) {
            std::free(block);
            heap.held -= old_size;
            return nullptr;
        }
        if (new_size > old_size && new_size - old_size > heap.limit - heap.held)
            return nullptr;
        void* given = std::realloc(block, new_size);
        if (given)
            heap.held = heap.held - old_size + new_size;
        return given;
    }
};

#endif
