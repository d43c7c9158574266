#ifndef VRDN_TESTS_LAYOUT_LAYOUT_SUPPORT_H
#define VRDN_TESTS_LAYOUT_LAYOUT_SUPPORT_H

#include "layout/engine.h"
#include "os/paths.h"

#include <OgreColourValue.h>
#include <OgrePixelFormat.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The pixel size of most texts of these tests.
constexpr std::uint32_t size26 = 26;

// The font folder the build fills from Debian's font packages.
inline boost::filesystem::path font_folder()
{
    return os::paths::pkgdatadir() / "ogre" / "common" / "100_fonts" / "fonts";
}

// Measures as the widgets do: no texture, a wide and tall area unless given.
inline Layout::area_data measure(Layout::Engine& engine, const std::string& text, std::uint32_t pixel_size = size26,
                                 Layout::area_data area = {0, 0, 100000, 100000}, bool no_wrap = false)
{
    return engine.draw_text(text, pixel_size, area, nullptr, true, no_wrap);
}

// An A8R8G8B8 surface in memory, filled with one colour, with guard rows
// above and below it and spare columns at the end of every row (the box's row
// pitch is wider than the box): all must stay as they were, whatever is drawn.
class Canvas {
public:
    static constexpr std::uint32_t guard_rows = 4;
    static constexpr std::uint32_t spare_columns = 3;
    static constexpr std::uint32_t guard_value = 0x5A5A5A5Au;

    Canvas(std::uint32_t width, std::uint32_t height, const Ogre::ColourValue& fill = Ogre::ColourValue::White)
        : width(width), height(height), pitch(width + spare_columns),
          pixels(std::size_t(pitch) * (height + 2 * guard_rows), guard_value)
    {
        Ogre::PixelUtil::packColour(fill, Ogre::PF_A8R8G8B8, &fill_value);
        for (std::uint32_t y = 0; y < height; ++y)
            std::fill_n(&pixels[index(0, y)], width, fill_value);
        pixel_box = Ogre::PixelBox(width, height, 1, Ogre::PF_A8R8G8B8, &pixels[index(0, 0)]);
        pixel_box.rowPitch = pitch;
        pixel_box.slicePitch = std::size_t(pitch) * height;
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const Ogre::PixelBox& box() const { return pixel_box; }

    Ogre::ColourValue at(std::uint32_t x, std::uint32_t y) const
    {
        Ogre::ColourValue colour;
        Ogre::PixelUtil::unpackColour(&colour, Ogre::PF_A8R8G8B8, &pixels[index(x, y)]);
        return colour;
    }
    std::uint32_t raw(std::uint32_t x, std::uint32_t y) const { return pixels[index(x, y)]; }
    bool changed(std::uint32_t x, std::uint32_t y) const { return raw(x, y) != fill_value; }

    // True while nothing outside the box was written.
    bool guards_intact() const
    {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::size_t row = i / pitch;
            const bool inside = row >= guard_rows && row < guard_rows + height && i % pitch < width;
            if (!inside && pixels[i] != guard_value)
                return false;
        }
        return true;
    }

    // Whether both canvases hold the same pixels (they are of one size).
    bool same_pixels(const Canvas& other) const
    {
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                if (raw(x, y) != other.raw(x, y))
                    return false;
        return true;
    }

    // The smallest rectangle holding every changed pixel ({0, 0, 0, 0}: none).
    Layout::area_data ink() const
    {
        std::uint32_t left = width, top = height, right = 0, bottom = 0;
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                if (changed(x, y)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (right == 0)
            return {};
        return {left, top, right - left, bottom - top};
    }

    const std::uint32_t width;
    const std::uint32_t height;

private:
    std::size_t index(std::uint32_t x, std::uint32_t y) const { return std::size_t(y + guard_rows) * pitch + x; }

    const std::uint32_t pitch;
    std::vector<std::uint32_t> pixels;
    std::uint32_t fill_value = 0;
    Ogre::PixelBox pixel_box;
};

// How far a glyph's outline reaches above the baseline, in font units; 0 for
// a glyph without an outline.
inline FT_Pos glyph_top(FT_Face face, FT_UInt index)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return 0;
    FT_BBox box;
    FT_Outline_Get_BBox(&face->glyph->outline, &box);
    return box.yMax;
}

// One font file opened with plain FreeType at a pixel size: the figures the
// engine's layout is built from, read independently of it.
class ReferenceFace {
public:
    ReferenceFace(const std::string& file, std::uint32_t pixel_size)
    {
        if (FT_Init_FreeType(&library) ||
            FT_New_Face(library, (font_folder() / file).c_str(), 0, &face) ||
            FT_Set_Pixel_Sizes(face, 0, pixel_size))
            throw std::runtime_error("cannot open " + file);
    }
    ~ReferenceFace()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    // Whole pixels of the advance of each letter of an ASCII text.
    std::uint32_t advance(const std::string& letters) const
    {
        std::uint32_t sum = 0;
        for (unsigned char c : letters) {
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT))
                throw std::runtime_error("no glyph");
            sum += static_cast<std::uint32_t>(face->glyph->advance.x >> 6);
        }
        return sum;
    }
    bool has(std::uint32_t code_point) const { return FT_Get_Char_Index(face, code_point) != 0; }
    bool first_charmap_is_unicode() const
    {
        return face->num_charmaps > 0 && face->charmaps[0]->encoding == FT_ENCODING_UNICODE;
    }
    std::uint32_t line_height() const { return static_cast<std::uint32_t>(face->size->metrics.height >> 6); }
    // The character of the first character map whose glyph reaches highest
    // above the baseline (as designed), but for "{" and "}", which the engine
    // reads as mark-up.
    std::uint32_t tallest_character() const
    {
        FT_UInt index = 0;
        std::uint32_t tallest = 0;
        FT_Pos top = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index)) {
            const FT_Pos reach = glyph_top(face, index);
            if (reach > top && c != '{' && c != '}') {
                top = reach;
                tallest = static_cast<std::uint32_t>(c);
            }
        }
        return tallest;
    }
    // The design descender in font units, shifted as the engine does.
    std::int32_t descender() const { return face->descender >> 6; }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

#endif
