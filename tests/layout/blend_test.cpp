#include "layout/detail/blend.h"
#include "layout_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A coverage bitmap of `rows` x `width` bytes, all `value`, rows `pitch` apart.
struct Coverage {
    Coverage(unsigned rows, unsigned width, unsigned char value, int pitch = 0)
        : bytes(std::size_t(rows) * unsigned(pitch ? pitch : int(width)), value)
    {
        bitmap.rows = rows;
        bitmap.width = width;
        bitmap.pitch = pitch ? pitch : int(width);
        bitmap.buffer = bytes.data();
        bitmap.num_grays = 256;
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    }
    std::vector<unsigned char> bytes;
    FT_Bitmap bitmap{};
};

const Layout::area_data whole{0, 0, 1000, 1000};

} // namespace

TEST(DrawGlyph, CoverageBlendsTheColourOverThePixel)
{
    Canvas canvas(4, 4);
    Coverage full(1, 1, 255), half(1, 1, 128);
    Layout::detail::draw_glyph(0, 0, whole, full.bitmap, canvas.box(), Ogre::ColourValue::Red);
    Layout::detail::draw_glyph(1, 0, whole, half.bitmap, canvas.box(), Ogre::ColourValue::Red);
    EXPECT_EQ(canvas.at(0, 0), Ogre::ColourValue::Red);
    EXPECT_NEAR(canvas.at(1, 0).g, 1.0f - 128.0f / 255.0f, 1.0f / 255);
    EXPECT_EQ(canvas.at(1, 0).r, 1.0f);
    // A colour with alpha blends by alpha times coverage.
    Layout::detail::draw_glyph(2, 0, whole, full.bitmap, canvas.box(), Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_NEAR(canvas.at(2, 0).r, 0.5f, 1.0f / 255);
    EXPECT_FALSE(canvas.changed(3, 0));
}

// The area clips at its right and bottom edges only; a glyph above row 0 is
// not drawn.
TEST(DrawGlyph, ClipsAtTheAreasRightAndBottomEdges)
{
    Coverage block(3, 3, 255);
    struct Case {
        std::int64_t column, row;
        Layout::area_data clip;
        Layout::area_data ink;
    } cases[] = {
        {1, 1, whole, {1, 1, 3, 3}},
        {1, 1, {0, 0, 3, 2}, {1, 1, 2, 1}},
        {1, 1, {2, 2, 10, 10}, {1, 1, 3, 3}}, // no clipping at the left and top
        {4, 4, whole, {4, 4, 2, 2}},           // the box's own edges
        {1, -1, whole, {}},
        {6, 0, whole, {}},
        {0, 6, whole, {}},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 6);
        Layout::detail::draw_glyph(c.column, c.row, c.clip, block.bitmap, canvas.box(), Ogre::ColourValue::Black);
        EXPECT_EQ(canvas.ink(), c.ink) << c.column << "," << c.row;
        EXPECT_TRUE(canvas.guards_intact());
    }
}

// Bitmap rows are read a pitch apart, which may be wider than the bitmap.
TEST(DrawGlyph, ReadsRowsByTheBitmapPitch)
{
    Coverage padded(2, 2, 255, 4);
    padded.bytes[2] = padded.bytes[3] = padded.bytes[6] = padded.bytes[7] = 0;
    padded.bytes[4] = 0; // row 1, column 0
    Canvas canvas(4, 4);
    Layout::detail::draw_glyph(0, 0, whole, padded.bitmap, canvas.box(), Ogre::ColourValue::Black);
    EXPECT_TRUE(canvas.changed(0, 0));
    EXPECT_TRUE(canvas.changed(1, 0));
    EXPECT_FALSE(canvas.changed(0, 1));
    EXPECT_TRUE(canvas.changed(1, 1));
}

// Other pixel formats go through the rendering engine's conversion.
TEST(DrawGlyph, WritesAnyConvertibleFormat)
{
    Coverage full(1, 1, 255);
    std::uint8_t luminance[2] = {255, 255};
    const Ogre::PixelBox box(2, 1, 1, Ogre::PF_L8, luminance);
    Layout::detail::draw_glyph(1, 0, whole, full.bitmap, box, Ogre::ColourValue::Black);
    EXPECT_EQ(luminance[0], 255);
    EXPECT_EQ(luminance[1], 0);

    float rgba[4] = {1, 1, 1, 1};
    const Ogre::PixelBox floats(1, 1, 1, Ogre::PF_FLOAT32_RGBA, rgba);
    Layout::detail::draw_glyph(0, 0, whole, full.bitmap, floats, Ogre::ColourValue(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(rgba[0], 0.25f);
    EXPECT_FLOAT_EQ(rgba[2], 0.75f);
}
