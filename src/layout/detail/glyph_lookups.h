#ifndef VRDN_LAYOUT_DETAIL_GLYPH_LOOKUPS_H
#define VRDN_LAYOUT_DETAIL_GLYPH_LOOKUPS_H

#include <cstdint>

namespace Layout {
namespace detail {

// Characters of words that the engines have looked up in a face so far: the
// glyphs their calls laid out, so that tests and benchmarks can tell what a
// call cost without a clock. Main thread only, like the engines.
std::uint64_t glyph_lookups();

} // namespace detail
} // namespace Layout

#endif
