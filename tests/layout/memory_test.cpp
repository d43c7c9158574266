#include "layout/detail/freetype_memory.h"
#include "layout_support.h"
#include "support/test_support.h"

#include <utf8cpp/utf8.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

// 64000 distinct glyph images (2000 glyphs at 32 sizes): what FreeType holds
// stays within the cache's 32 MiB limit (plus the faces and sizes it keeps
// open), and all of it is returned when the engine ends.
TEST(EngineMemory, GlyphImagesStayUnderTheCacheLimit)
{
    constexpr std::size_t cache_limit = 32u << 20;
    const std::size_t before = Layout::detail::freetype_bytes_in_use();
    std::string text = "{droid}";
    for (std::uint32_t code_point = 0x4E00; code_point < 0x4E00 + 2000; ++code_point)
        utf8::append(code_point, std::back_inserter(text));
    std::size_t peak = 0;
    {
        Layout::Engine engine(font_folder());
        ClogCapture log;
        for (std::uint32_t size = 16; size < 48; ++size) {
            measure(engine, text, size);
            peak = std::max(peak, Layout::detail::freetype_bytes_in_use() - before);
        }
        EXPECT_EQ(log.text().find("Missing glyph_index"), std::string::npos);
    }
    // Held without limit, these images would take about twice the limit.
    EXPECT_LT(peak, cache_limit + cache_limit / 8);
    EXPECT_GT(peak, cache_limit / 2);
    EXPECT_EQ(Layout::detail::freetype_bytes_in_use(), before);
}
