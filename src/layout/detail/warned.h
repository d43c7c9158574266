#ifndef VRDN_LAYOUT_DETAIL_WARNED_H
#define VRDN_LAYOUT_DETAIL_WARNED_H

#include <cstdint>
#include <string>
#include <unordered_set>

namespace Layout {
namespace detail {

// What warnings have named so far: each character without a glyph and each
// unknown style is named once, however often a text holds it, so that a long
// text of them writes a line, not one for each.
struct Warned {
    std::unordered_set<std::uint32_t> characters;
    std::unordered_set<std::string> styles;
};

} // namespace detail
} // namespace Layout

#endif
