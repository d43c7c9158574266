// The nesting bound that keeps TinyXML's recursion off the end of the stack.

#include "scene/detail/xml_depth.h"

#include <gtest/gtest.h>

namespace {

std::string nested(std::size_t depth, const std::string& open, const std::string& close)
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(XmlDepth, BoundsWhatTinyXmlNestsAndSkipsWhatItSkips)
{
    const struct {
        std::string text;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"<?xml version=\"1.0\"?><scene/>", 1},
        {"<scene><a/><b x='1'/><c></c></scene>", 2},
        {nested(3, "<node name=\"n\">", "</node>"), 3},
        // A "/>" or ">" inside a quoted value neither ends nor closes the tag.
        {nested(3, "<a x=\"/>\" y='>'>", "</a>"), 3},
        // Comments and CDATA hold no elements; other markup may be counted.
        {"<a><!-- <b><c><d> --><![CDATA[<e><f>]]></a>", 1},
        {"<a>< b>< c></a>", 1},
        {"<\x7f><\xc3\xa9>", 2},
        // Unbalanced closings do not make room for more.
        {"</a></a></a><a><b>", 2},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.depth, scene_file::element_depth_bound(entry.text)) << entry.text;
}

} // namespace
