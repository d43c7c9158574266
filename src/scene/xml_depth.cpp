#include "scene/detail/xml_depth.h"

#include <algorithm>

namespace scene_file {

namespace {

bool starts_element(unsigned char c)
{
    // TinyXML takes every byte from 127 up for a letter.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x7f;
}

// The position after the first `end` at or after `from`, or the end of text.
std::size_t after(const std::string& text, std::size_t from, const char* end)
{
    const std::size_t found = text.find(end, from);
    return found == std::string::npos ? text.size() : found + std::char_traits<char>::length(end);
}

} // namespace

std::size_t element_depth_bound(const std::string& text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            at = after(text, at + 4, "-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            at = after(text, at + 9, "]]>");
        } else if (text.compare(at, 2, "</") == 0) {
            depth -= std::min<std::size_t>(depth, 1);
            at += 2;
        } else if (at + 1 < text.size() && starts_element(static_cast<unsigned char>(text[at + 1]))) {
            deepest = std::max(deepest, ++depth);
            // The rest of the start tag, its quoted values skipped whole.
            for (++at; at < text.size() && text[at] != '>'; ++at) {
                if (text[at] == '"' || text[at] == '\'')
                    at = std::min(text.find(text[at], at + 1), text.size() - 1);
                else if (text.compare(at, 2, "/>") == 0)
                    --depth;
            }
        } else {
            ++at;
        }
    }
    return deepest;
}

} // namespace scene_file
