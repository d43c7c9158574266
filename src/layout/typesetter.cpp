#include "layout/detail/typesetter.h"

#include "layout/detail/blend.h"
#include "layout/detail/glyph_lookups.h"
#include "layout/detail/warning.h"
#include "layout/engine.h"

#include <OgreColourValue.h>

#include FT_BITMAP_H

#include <algorithm>
#include <stdexcept>

namespace Layout {
namespace detail {

namespace {

constexpr std::uint32_t line_feed = 0x0A;
constexpr std::uint32_t blank = 0x20;
constexpr std::uint32_t hyphen = 0x2D;
constexpr std::uint32_t open_tag = 0x7B;
constexpr std::uint32_t close_tag = 0x7D;
// Blanks are as wide as this letter.
constexpr std::uint32_t blank_measure = 0x74;
constexpr int charmap = 0;

std::uint64_t looked_up = 0;

// Whole pixels of a glyph's advance (16.16 fixed point).
std::uint32_t advance_of(FT_Glyph glyph)
{
    return static_cast<std::uint32_t>(glyph->advance.x >> 16);
}

bool has_pixels(const GlyphPtr& glyph)
{
    const FT_Bitmap& bitmap = as_bitmap(glyph)->bitmap;
    return bitmap.buffer && bitmap.rows > 0 && bitmap.width > 0;
}

GlyphPtr copy_of(FT_Glyph source)
{
    FT_Glyph copy = nullptr;
    if (FT_Glyph_Copy(source, &copy))
        return nullptr;
    return GlyphPtr(copy);
}

} // namespace

std::uint64_t glyph_lookups()
{
    return looked_up;
}

Typesetter::Typesetter(EngineState& engine, std::uint32_t pixel_size, const area_data& area,
                       const Ogre::PixelBox* box, bool no_wrap)
    : engine(engine), pixel_size(std::min(pixel_size, max_pixel_size)), area(area), box(box), no_wrap(no_wrap),
      part(area, box, no_wrap), result(box ? area : area_data{}), styles(engine.styles), style(styles.current()),
      warned(engine.same_text_depth > 0 ? engine.same_text_warned : own_warned)
{
    image_type.face_id = nullptr;
    image_type.width = 0;
    image_type.height = this->pixel_size;
    image_type.flags = 0;
}

area_data Typesetter::run(std::string_view text)
{
    reader = TextReader(text);
    set_face();
    if (!set_size(true))
        throw std::runtime_error("Layout::Engine::draw_text Error obtaining size object for face");
    baseline = area.y + line_height + 4;

    while (!reader.done()) {
        if (!box) {
            result.width = std::max(result.width, line_w);
            result.height = std::max(result.height, baseline);
        }
        if (!line_shows()) {
            cut_below = true;
            break;
        }
        const std::uint32_t next = reader.peek();
        if (next == line_feed) {
            reader.skip_byte();
            ++lines;
            extra_h = 0;
            line_w = 0;
        } else if (no_wrap && line_w >= part.right) {
            skip_cut_text();
        } else if (next == blank) {
            reader.skip_byte();
            // Blanks indent a line or end up at the end of one; they are never
            // drawn. Past the right edge they change nothing that shows.
            if (line_w < part.right)
                line_w += blank_width();
        } else {
            read_word();
        }
    }
    finish();
    return result;
}

void Typesetter::set_face()
{
    auto family = engine.fonts.find(*style->font);
    if (family == engine.fonts.end()) {
        LAYOUT_WARNING << "Cannot find font :: " << *style->font << " : defaulting to first font in map";
        family = engine.fonts.begin();
    }
    const std::string& file = family->second.slot(*style->bold, *style->italic);
    image_type.face_id = const_cast<std::string*>(&file);
}

bool Typesetter::set_size(bool first)
{
    FTC_ScalerRec scaler;
    scaler.face_id = image_type.face_id;
    scaler.width = 0;
    scaler.height = pixel_size;
    scaler.pixel = 1;
    scaler.x_res = 0;
    scaler.y_res = 0;
    FT_Size size = nullptr;
    const FT_Error error = FTC_Manager_LookupSize(engine.cache_manager, &scaler, &size);
    engine.raise_requester_failure();
    if (error)
        return false;
    const auto height = static_cast<std::uint32_t>(size->metrics.height >> 6);
    line_height = first ? height : std::max(line_height, height);
    kerning = FT_HAS_KERNING(size->face);
    return true;
}

FT_Face Typesetter::current_face()
{
    FT_Face face = nullptr;
    const FT_Error error = FTC_Manager_LookupFace(engine.cache_manager, image_type.face_id, &face);
    engine.raise_requester_failure();
    return error ? nullptr : face;
}

std::uint32_t Typesetter::blank_width()
{
    const FT_UInt index = FTC_CMapCache_Lookup(engine.cmap_cache, image_type.face_id, charmap, blank_measure);
    engine.raise_requester_failure();
    if (index == 0) {
        LAYOUT_WARNING << "Missing glyph_index for space character";
        return 0;
    }
    FT_Glyph cached = nullptr;
    const FT_Error error = FTC_ImageCache_Lookup(engine.image_cache, &image_type, index, &cached, nullptr);
    engine.raise_requester_failure();
    if (error) {
        LAYOUT_WARNING << "Image Cache glyph lookup error";
        return 0;
    }
    return advance_of(cached);
}

void Typesetter::read_word()
{
    word.clear();
    word_w = 0;
    word_pen = 0;
    word_cut = false;
    previous = 0;
    while (!reader.done()) {
        const std::uint32_t next = reader.peek();
        if (next == blank || next == line_feed)
            break;
        if (next == open_tag) {
            // The character right after a run of tags belongs to this word,
            // whatever it is: a blank there is the font's own blank glyph.
            if (!read_tags() || reader.done())
                continue;
        }
        if (past_right()) {
            word_cut = true;
            if (reader.next() != hyphen || no_wrap)
                skip_cut_text();
            break;
        }
        if (take_glyph())
            break;
    }
    emit_word();
}

bool Typesetter::read_tags()
{
    do {
        reader.skip_byte(); // the "{"
        std::string name;
        while (!reader.done()) {
            const std::uint32_t c = reader.next();
            if (c == close_tag)
                break;
            name += static_cast<char>(c & 0xFF);
        }
        // A tag left open at the end of the text ends there.
        if (!name.empty())
            open_style(name);
        else
            styles.close();
    } while (!reader.done() && reader.byte() == '{');

    style = styles.current();
    set_face();
    if (!set_size(false)) {
        LAYOUT_WARNING << "Error obtaining size object for face";
        return false;
    }
    return true;
}

void Typesetter::open_style(const std::string& name)
{
    if (!styles.open(name) && warned.styles.insert(name).second)
        LAYOUT_WARNING << "Cannot find style :: " << logging::excerpt(name) << " : defaulting to first style in map";
}

bool Typesetter::take_glyph()
{
    const std::uint32_t code_point = reader.next();
    ++looked_up;
    const FT_UInt index = FTC_CMapCache_Lookup(engine.cmap_cache, image_type.face_id, charmap, code_point);
    engine.raise_requester_failure();
    if (index == 0) {
        if (warned.characters.insert(code_point).second)
            LAYOUT_WARNING << "Missing glyph_index for character : " << code_point;
        return false;
    }
    // Without a node reference the cache may drop the image again under its
    // limits; it is read at once, and looked up again when placed.
    FT_Glyph cached = nullptr;
    const FT_Error error = FTC_ImageCache_Lookup(engine.image_cache, &image_type, index, &cached, nullptr);
    engine.raise_requester_failure();
    if (error) {
        LAYOUT_WARNING << "Image Cache glyph lookup error";
        return false;
    }
    const std::uint32_t width = *style->outline_width;
    const std::uint32_t extra = *style->outline ? width / 2 : 0;
    if (kerning && previous != 0) {
        FT_Vector delta{0, 0};
        if (FT_Face face = current_face())
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta);
        // Kerning narrows the word for the line-break decision only.
        word_w += delta.x >> 6;
    }
    const std::uint32_t advance = advance_of(cached);
    word_w += advance + extra;
    previous = index;
    // Kept where it may show: on this line when lines do not wrap, else also
    // at the start of the next one. Past that only its width counts.
    const std::int64_t start = no_wrap ? line_w : 0;
    if (start + word_pen < part.right)
        word.push_back({index, image_type.face_id, advance, face_rise(), style});
    else
        word_cut = true;
    word_pen += advance + (*style->outline ? width / 2 : width);
    return code_point == hyphen;
}

std::int64_t Typesetter::face_rise()
{
    if (rise_face != image_type.face_id) {
        rise_face = image_type.face_id;
        rise = engine.rises.at(rise_face).pixels(pixel_size);
    }
    return rise;
}

bool Typesetter::past_right() const
{
    const std::int64_t start = no_wrap ? line_w : 0;
    // Without wrapping nothing depends on the word's width; with it, only
    // whether the word moves to a new line, settled once it is too wide for
    // what is left of this one.
    return start + word_pen >= part.right && (no_wrap || breaks());
}

bool Typesetter::breaks() const
{
    return word_w + line_w > std::int64_t(area.width);
}

void Typesetter::skip_cut_text()
{
    while (!reader.done() && reader.byte() != '\n' && (no_wrap || reader.byte() != ' ')) {
        std::uint32_t skipped;
        if (reader.byte() == '{') {
            if (!read_tags() || reader.done())
                continue;
            // The character after the tags, whatever it is, is part of the word.
            skipped = reader.next();
        } else {
            // One byte: those of a multi-byte or invalid sequence are never
            // "{", "-", a blank or a line feed.
            skipped = static_cast<unsigned char>(reader.byte());
            reader.skip_byte();
        }
        if (skipped == hyphen && !no_wrap)
            return;
    }
}

void Typesetter::emit_word()
{
    if (!no_wrap && breaks()) {
        // Even on an empty line: a word wider than the area runs past its edge.
        ++lines;
        extra_h = 0;
        line_w = 0;
    }
    const std::int64_t start = line_w;
    for (const glyph_data& glyph : word)
        place(glyph);
    word.clear();
    // The glyphs not kept lie past the right edge: the pen is at least there.
    if (word_cut)
        line_w = static_cast<std::uint32_t>(std::max(std::int64_t(line_w), start + word_pen));
}

std::int64_t Typesetter::line_row() const
{
    return std::int64_t(baseline) + std::int64_t(lines) * line_height;
}

bool Typesetter::line_shows()
{
    if (part.shows(line_row(), 0))
        return true;
    if (!tallest)
        tallest = engine.tallest_rise(pixel_size);
    return part.shows(line_row(), *tallest);
}

GlyphPtr Typesetter::render(const glyph_data& glyph)
{
    FTC_ImageTypeRec type = image_type;
    type.face_id = glyph.face;
    FT_Glyph cached = nullptr;
    const FT_Error error = FTC_ImageCache_Lookup(engine.image_cache, &type, glyph.index, &cached, nullptr);
    engine.raise_requester_failure();
    if (error) {
        LAYOUT_WARNING << "Image Cache glyph lookup error";
        return nullptr;
    }
    FT_Glyph rendered = cached;
    if (FT_Glyph_To_Bitmap(&rendered, FT_RENDER_MODE_NORMAL, nullptr, 0)) {
        LAYOUT_WARNING << "Error Glyph to Bitmap";
        return nullptr;
    }
    if (rendered != cached)
        return GlyphPtr(rendered);
    // A glyph the cache holds as a bitmap already is the cache's own.
    GlyphPtr copy = copy_of(cached);
    if (!copy)
        LAYOUT_WARNING << "Error copying Glyph";
    return copy;
}

void Typesetter::place(const glyph_data& glyph)
{
    const std::uint32_t width = *glyph.style->outline_width;
    const bool outline = *glyph.style->outline;
    const bool shows = box && line_w < part.shown_right && part.shows(line_row(), glyph.rise);
    // Without an outline width the pen moves as far whether the glyph has
    // pixels or not; with one, its pixels tell.
    GlyphPtr bitmap;
    if (shows || width > 0) {
        bitmap = render(glyph);
        if (!bitmap)
            return;
        if (!has_pixels(bitmap)) {
            line_w += glyph.advance + width;
            return;
        }
    }
    const std::uint32_t offset = outline ? width / 2 : width;
    if (!box) {
        if (outline)
            margin = std::max(margin, offset);
        line_w += glyph.advance + offset;
        if (extra_h < offset)
            extra_h = std::max(extra_h, 3 * offset);
        return;
    }
    if (shows) {
        const std::int64_t column = std::int64_t(area.x) + line_w;
        const std::int64_t line_top = line_row();
        if (outline) {
            GlyphPtr shadow_glyph = copy_of(bitmap.get());
            if (!shadow_glyph) {
                LAYOUT_WARNING << "Error copying Glyph";
                return;
            }
            FT_BitmapGlyph shadow = as_bitmap(shadow_glyph);
            const FT_Pos strength = FT_Pos(width) * 64;
            FT_Bitmap_Embolden(engine.library, &shadow->bitmap, strength, strength);
            draw_glyph(column, line_top - shadow->top, area, shadow->bitmap, *box, Ogre::ColourValue::Black);
        }
        const FT_BitmapGlyph ink = as_bitmap(bitmap);
        draw_glyph(column + offset, line_top - ink->top + offset, area, ink->bitmap, *box, *glyph.style->colour);
    }
    line_w += glyph.advance + offset;
}

void Typesetter::finish()
{
    if (box)
        return;
    result.width = std::max(result.width, line_w);
    // The face's design descender, in font units, as the line's depth.
    const FT_Face face = current_face();
    const std::int64_t descender = face ? face->descender >> 6 : 0;
    const std::int64_t height = std::int64_t(baseline) + 4 - descender + extra_h + std::int64_t(line_height) * lines;
    if (height > std::int64_t(result.height))
        result.height = static_cast<std::uint32_t>(height + line_height / 6);
    if (cut_below)
        result.height = std::max(result.height, max_measured_size);
    result.width += margin;
    result.height += margin;
}

} // namespace detail
} // namespace Layout
