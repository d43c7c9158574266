#ifndef VRDN_LAYOUT_DETAIL_TYPESETTER_H
#define VRDN_LAYOUT_DETAIL_TYPESETTER_H

#include "layout/area.h"
#include "layout/detail/engine_state.h"
#include "layout/detail/glyph.h"
#include "layout/detail/style_stack.h"
#include "layout/detail/text_reader.h"
#include "layout/detail/visible_part.h"
#include "layout/detail/warned.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Ogre {
class PixelBox;
} // namespace Ogre

namespace Layout {
namespace detail {

// One measuring or drawing call: lays a text out word by word as it reads it
// (TextReader), breaking lines at blanks, after hyphens and at line feeds,
// and either sums up the size it needs or blends its glyphs into a pixel
// box. It stops where the text leaves the part that can show (VisiblePart):
// past the right edge the rest of a word, or without wrapping the rest of
// its line, is skipped but for its tags; below the bottom edge, where no
// glyph of any face can reach up into the part, the text ends.
class Typesetter {
public:
    // `box` null: measure only. A `pixel_size` beyond `max_pixel_size` is
    // that size.
    Typesetter(EngineState& engine, std::uint32_t pixel_size, const area_data& area, const Ogre::PixelBox* box,
               bool no_wrap);
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    // Measuring: {0, 0, width, height}; drawing: the area.
    area_data run(std::string_view text);

private:
    void set_face();
    // Looks the current face up at the call's pixel size; false when FreeType
    // has no size object for it.
    bool set_size(bool first);
    std::uint32_t blank_width();
    void read_word();
    // Reads a run of tags, the first "{" in hand; false when the new face has
    // no size object.
    bool read_tags();
    // Opens a style by name, naming one the table lacks in a warning.
    void open_style(const std::string& name);
    // Takes the next code point as a glyph of the word; true after a hyphen.
    bool take_glyph();
    // How far a glyph of the current face may rise above its baseline.
    std::int64_t face_rise();
    // Whether the glyph in hand, and the rest of its word, can neither show
    // nor change where the word goes.
    bool past_right() const;
    // Whether the word in hand, as far as read, moves to a new line.
    bool breaks() const;
    // Skips text that cannot show, reading only its tags: up to the next line
    // feed, or when wrapping to the end of the word.
    void skip_cut_text();
    void emit_word();
    void place(const glyph_data& glyph);
    GlyphPtr render(const glyph_data& glyph);
    // The baseline row of the line in hand.
    std::int64_t line_row() const;
    // Whether a glyph of any face can still show on the line in hand (or on
    // a later one, which lies lower).
    bool line_shows();
    void finish();
    FT_Face current_face();

    EngineState& engine;
    const std::uint32_t pixel_size;
    const area_data area;
    const Ogre::PixelBox* const box;
    const bool no_wrap;
    const VisiblePart part;

    TextReader reader;
    area_data result;
    StyleStack styles;
    std::shared_ptr<const style_data> style;
    FTC_ImageTypeRec image_type;
    bool kerning = false;
    std::uint32_t line_height = 0; // L
    std::uint32_t baseline = 0;    // B
    std::uint32_t lines = 0;
    std::uint32_t line_w = 0;
    std::uint32_t extra_h = 0;
    std::uint32_t margin = 0;
    // The text ended below the bottom edge.
    bool cut_below = false;
    // What this call's warnings named, or those of all calls over the same
    // text (Engine::SameText).
    Warned own_warned;
    Warned& warned;
    // The face whose rise at the call's size `rise` holds.
    FTC_FaceID rise_face = nullptr;
    std::int64_t rise = 0;
    // engine.tallest_rise, once a line below the bottom edge needs it.
    std::optional<std::int64_t> tallest;
    std::vector<glyph_data> word;
    std::int64_t word_w = 0;
    // How far the word's glyphs read so far move the pen, at least.
    std::int64_t word_pen = 0;
    // Some glyphs of the word were not kept: they cannot show.
    bool word_cut = false;
    FT_UInt previous = 0;
};

} // namespace detail
} // namespace Layout

#endif
