#ifndef VRDN_SCENE_DETAIL_XML_DEPTH_H
#define VRDN_SCENE_DETAIL_XML_DEPTH_H

// TinyXML parses and frees nested elements by recursion, so a document
// nested deep enough overflows the stack. The loader measures the nesting
// first and refuses a document that is too deep as one that cannot be
// parsed.

#include <cstddef>
#include <string>

namespace scene_file {

// The deepest nesting the loader reads; real scenes need a handful of levels.
constexpr std::size_t max_element_depth = 1000;

// An upper bound of the element nesting TinyXML reaches on `text`: element
// start tags (a "<" followed by a letter, "_" or a byte from 127 up) count,
// "/>" and "</" end them; quoted attribute values, comments and CDATA
// sections are skipped as TinyXML skips them.
std::size_t element_depth_bound(const std::string& text);

} // namespace scene_file

#endif
