#include "layout/utf8_repair.h"

#include "layout/detail/repaired_utf8.h"

#include <utf8cpp/utf8.h>

#include <iterator>

namespace Layout {

namespace detail {

namespace {

constexpr std::uint32_t replacement = '#';

bool is_continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes of the sequence that a lead byte starts; 0 for a byte that
// starts none (a continuation byte, or 0xF8 and above).
int sequence_length(unsigned char lead)
{
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 0;
}

// Whether a code point needed all `length` bytes it was written in.
bool is_shortest(std::uint32_t code_point, int length)
{
    const int shortest = code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
    return shortest == length;
}

bool is_valid(std::uint32_t code_point)
{
    return code_point <= 0x10FFFF && (code_point < 0xD800 || code_point > 0xDFFF);
}

} // namespace

// utfcpp's repair: a valid sequence is read whole; a byte that starts no
// sequence reads as "#" on its own; an incomplete, overlong or out-of-range
// sequence, or one cut off by the end of the text, reads as one "#" with the
// continuation bytes after its lead byte.
std::uint32_t next_repaired_sequence(const char*& at, const char* end)
{
    const auto lead = static_cast<unsigned char>(*at++);
    const int length = sequence_length(lead);
    if (length == 0)
        return replacement;
    std::uint32_t code_point = lead & (0x7Fu >> length);
    const char* next = at;
    for (int i = 1; i < length; ++i, ++next) {
        if (next == end || !is_continuation(*next))
            break;
        code_point = (code_point << 6) | (static_cast<unsigned char>(*next) & 0x3Fu);
    }
    if (next - at == length - 1 && is_valid(code_point) && is_shortest(code_point, length)) {
        at = next;
        return code_point;
    }
    while (at != end && is_continuation(*at))
        ++at;
    return replacement;
}

} // namespace detail

void fix_utf8_string(std::string& text)
{
    std::string repaired;
    repaired.reserve(text.size());
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end)
        utf8::unchecked::append(detail::next_repaired(at, end), std::back_inserter(repaired));
    text.swap(repaired);
}

} // namespace Layout
