#ifndef VRDN_LAYOUT_DETAIL_FREETYPE_MEMORY_H
#define VRDN_LAYOUT_DETAIL_FREETYPE_MEMORY_H

#include <ft2build.h>
#include FT_SYSTEM_H

#include <cstddef>

namespace Layout {
namespace detail {

// The memory FreeType works in for the engines: the C heap, every new block
// zeroed and counted, so that what FreeType holds (faces, sizes, cached glyph
// images) can be read off at any time. Main thread only, like the engines.
FT_Memory freetype_memory();

// Bytes FreeType holds through freetype_memory() right now.
std::size_t freetype_bytes_in_use();

// Lets `count` more allocations succeed and fails every one after them, as
// an exhausted heap would; no_allocation_limit lifts the limit. For tests of
// the engine's start-up failures.
constexpr std::size_t no_allocation_limit = static_cast<std::size_t>(-1);
void limit_freetype_allocations(std::size_t count);

} // namespace detail
} // namespace Layout

#endif
