#ifndef VRDN_LAYOUT_DETAIL_REPAIRED_UTF8_H
#define VRDN_LAYOUT_DETAIL_REPAIRED_UTF8_H

#include <cstdint>

namespace Layout {
namespace detail {

// The code point of the sequence of a multi-byte lead byte at `at`, moving
// `at` past it, as the repair takes it (fix_utf8_string): an invalid
// sequence reads as one "#". `at` lies before `end`.
std::uint32_t next_repaired_sequence(const char*& at, const char* end);

// The next code point of a text as its repair would give it, moving `at`
// past what it read: the text needs no repaired copy. `at` lies before `end`.
inline std::uint32_t next_repaired(const char*& at, const char* end)
{
    const auto lead = static_cast<unsigned char>(*at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    return next_repaired_sequence(at, end);
}

} // namespace detail
} // namespace Layout

#endif
