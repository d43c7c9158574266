#ifndef VRDN_LAYOUT_ENGINE_H
#define VRDN_LAYOUT_ENGINE_H

#include "layout/area.h"

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

namespace Ogre {
class PixelBox;
class Texture;
} // namespace Ogre

namespace Layout {

namespace detail {
struct EngineState;
} // namespace detail

// The largest pixel size the engine draws at: a line as tall as the
// reference screen. A larger size is measured and drawn at this one, which
// bounds what one glyph costs in time and memory.
constexpr std::uint32_t max_pixel_size = 1200;

// The largest width or height a measuring call finds exactly, in pixels: the
// side of the largest texture text is drawn into. Text that needs more room
// is laid out only this far, and the call answers at least this size.
constexpr std::uint32_t max_measured_size = 4096;

// The styled-text engine: measures marked-up UTF-8 text and blends its glyphs
// into the pixels of a texture with FreeType. One engine serves every widget;
// font files are read once each, on first use, and their faces, sizes and
// glyph images are shared through FreeType's cache manager.
//
// Mark-up: "{name}" opens a named style ("{red}", "{strong}", "{title}", ...),
// "{}" closes the innermost one. Lines break at blanks, after hyphens and at
// line feeds. Work follows what is drawn: text past the right or bottom edge
// of what a call can show is not laid out, only its tags are read (the styles
// they open and close hold for the text after them), so a long text costs
// what its visible part costs: the text is read where it lies, not copied,
// and invalid UTF-8 is repaired as it is read. A line below the bottom edge
// is laid out while a glyph of some face the styles reach could rise into
// view, as far as each face's own bound says: the first text that runs past
// its bottom edge opens every such face once to read it. Main thread only.
class Engine {
public:
    // Starts FreeType and its caches over the font folder; opens no font file.
    // Throws std::runtime_error when FreeType or one of its caches cannot start.
    explicit Engine(const boost::filesystem::path& font_folder);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Measures or draws `text` at `pixel_size` (at most `max_pixel_size`) in
    // `area` (the pen starts at area.x; lines wrap at area.width unless
    // `no_wrap`; drawing is clipped to the area's right and bottom edges and
    // to the texture).
    // Measuring (`texture` may be null) returns {0, 0, width, height}, where
    // a width or height the text needs past `max_measured_size` is answered
    // as at least that size;
    // drawing blends the glyphs over the texture's first surface, which it
    // never clears, and returns `area`. Drawing reads the texture back, so it
    // must not be created write-only; drawing without a texture throws
    // std::invalid_argument. The texture is unlocked however the call ends.
    // Throws std::runtime_error when a font file cannot be loaded.
    // A character without a glyph or an unknown style is named in one warning
    // per call however often the text holds it (see SameText).
    area_data draw_text(std::string_view text, std::uint32_t pixel_size, area_data area,
                        Ogre::Texture* texture, bool measure_only, bool no_wrap);

    // Draws `text` into a pixel box the caller holds (a locked buffer or
    // memory of its own), as drawing into a texture does; returns `area`.
    area_data draw_text(std::string_view text, std::uint32_t pixel_size, area_data area,
                        const Ogre::PixelBox& box, bool no_wrap);

    // While one lives, the engine's calls lay out one text, as a widget
    // measures its text, draws it and may measure a part of it again: each
    // character without a glyph and each unknown style is named in one
    // warning for all those calls. They may nest.
    class SameText {
    public:
        explicit SameText(Engine& engine);
        ~SameText();
        SameText(const SameText&) = delete;
        SameText& operator=(const SameText&) = delete;

    private:
        detail::EngineState& state;
    };

private:
    std::unique_ptr<detail::EngineState> state;
};

} // namespace Layout

#endif
