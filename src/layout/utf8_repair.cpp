#include "layout/utf8_repair.h"

#include <utf8cpp/utf8.h>

#include <iterator>

namespace Layout {

// utfcpp's repair pass: a valid sequence is copied, an invalid lead byte
// becomes "#" and the scan goes on at the next byte, an incomplete, overlong
// or out-of-range sequence becomes one "#" with its continuation bytes, and
// a sequence cut off by the end of the text becomes one "#".
void fix_utf8_string(std::string& text)
{
    std::string repaired;
    repaired.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired), '#');
    text.swap(repaired);
}

} // namespace Layout
