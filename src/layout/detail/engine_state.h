#ifndef VRDN_LAYOUT_DETAIL_ENGINE_STATE_H
#define VRDN_LAYOUT_DETAIL_ENGINE_STATE_H

#include "layout/detail/font_rise.h"
#include "layout/detail/warned.h"
#include "layout/style.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Layout {
namespace detail {

// What one engine holds: FreeType, its cache manager with the character-map
// and glyph-image caches, the fixed font and style tables, the bytes of
// every font file read so far and the rise of every face opened so far.
//
// The cache manager knows a face by its face id, which is the address of one
// file-name string of `fonts` (stable: `fonts` never changes after start-up).
// Faces are opened from the bytes in `font_files`, which stay until the engine
// ends, so a face evicted by the cache is reopened without reading the disk.
struct EngineState {
    explicit EngineState(std::string font_folder);
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // Starts FreeType and the caches and fills the tables; throws
    // std::runtime_error naming the step that failed.
    void start();

    // Opens the face of one font file (relative to the font folder) from its
    // bytes, reading the file on its first request. Throws std::runtime_error
    // when FreeType cannot read a face from it.
    FT_Error ftc_face_requester(const std::string& file, FT_Face* face);

    // The face requester is called from inside the cache, through C: its
    // failure is kept there and raised again here once the cache call is back.
    void raise_requester_failure();

    // How far above its baseline a glyph of any face the styles can reach
    // may rise, in pixels at a pixel size: what a line below the bottom edge
    // must rise to show, whatever face the rest of a text switches to. Opens,
    // once, each such face not opened yet; one that cannot be loaded draws
    // nothing and is left out (a text that switches to it fails there).
    std::int64_t tallest_rise(std::uint32_t pixel_size);

    FT_Library library = nullptr;
    std::string font_folder;
    std::map<std::string, style_data> styles;
    std::map<std::string, font_data> fonts;
    std::map<std::string, std::vector<unsigned char>> font_files;
    FTC_Manager cache_manager = nullptr;
    FTC_CMapCache cmap_cache = nullptr;
    FTC_ImageCache image_cache = nullptr;
    std::exception_ptr requester_failure;
    std::map<FTC_FaceID, font_rise> rises;
    bool style_faces_opened = false;
    // While calls lay out one text (Engine::SameText): what their warnings
    // named so far.
    unsigned same_text_depth = 0;
    Warned same_text_warned;
};

} // namespace detail
} // namespace Layout

#endif
