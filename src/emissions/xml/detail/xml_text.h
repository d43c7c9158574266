#ifndef VRDN_EMISSIONS_XML_DETAIL_XML_TEXT_H
#define VRDN_EMISSIONS_XML_DETAIL_XML_TEXT_H

// What the two XML archives share about the text: white space, and the
// characters that text escapes with the names of their references.

#include <string_view>
#include <utility>

namespace emissions::xml_text {

inline bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// '<' is written "&lt;", and so on.
inline constexpr std::pair<char, std::string_view> escapes[] = {
    {'<', "lt"}, {'>', "gt"}, {'&', "amp"}, {'"', "quot"}, {'\'', "apos"},
};

} // namespace emissions::xml_text

#endif
