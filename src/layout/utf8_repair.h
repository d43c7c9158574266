#ifndef VRDN_LAYOUT_UTF8_REPAIR_H
#define VRDN_LAYOUT_UTF8_REPAIR_H

#include <string>

namespace Layout {

// Repairs a UTF-8 string in place: every invalid sequence becomes one "#";
// a multi-byte sequence cut off by the end of the string becomes one "#" too.
void fix_utf8_string(std::string& text);

} // namespace Layout

#endif
