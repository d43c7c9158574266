#ifndef VRDN_LAYOUT_DETAIL_TEXT_READER_H
#define VRDN_LAYOUT_DETAIL_TEXT_READER_H

#include "layout/detail/repaired_utf8.h"

#include <cstdint>
#include <string_view>

namespace Layout {
namespace detail {

// The text of one call as the engine lays it out, read where it lies: its
// code points as its repair gives them (every invalid UTF-8 sequence reads
// as "#"), and one blank more when it ends in "}". Reading costs what is
// read: nothing is copied or repaired ahead. The text outlives the reader.
class TextReader {
public:
    explicit TextReader(std::string_view text = {})
        : at(text.data()), end(text.data() + text.size()), blank_after(!text.empty() && text.back() == '}')
    {
    }

    bool done() const { return at == end && !blank_after; }

    // The first byte of the next character, the blank after included. A byte
    // of a multi-byte or invalid sequence is never an ASCII character, so it
    // can be told from "{", "-", a blank or a line feed without decoding.
    // Not when done.
    char byte() const { return at != end ? *at : ' '; }
    // Passes one byte; not when done.
    void skip_byte()
    {
        if (at != end)
            ++at;
        else
            blank_after = false;
    }

    // The next code point; not when done.
    std::uint32_t peek() const
    {
        const char* from = at;
        return at != end ? next_repaired(from, end) : ' ';
    }
    std::uint32_t next()
    {
        if (at != end)
            return next_repaired(at, end);
        blank_after = false;
        return ' ';
    }

private:
    const char* at;
    const char* end;
    bool blank_after;
};

} // namespace detail
} // namespace Layout

#endif
