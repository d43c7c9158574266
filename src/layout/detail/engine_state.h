#ifndef VRDN_LAYOUT_DETAIL_ENGINE_STATE_H
#define VRDN_LAYOUT_DETAIL_ENGINE_STATE_H

#include "layout/style.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Layout {
namespace detail {

// What one engine holds: FreeType, its cache manager with the character-map
// and glyph-image caches, the fixed font and style tables, and the bytes of
// every font file read so far.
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

    FT_Library library = nullptr;
    std::string font_folder;
    std::map<std::string, style_data> styles;
    std::map<std::string, font_data> fonts;
    std::map<std::string, std::vector<unsigned char>> font_files;
    FTC_Manager cache_manager = nullptr;
    FTC_CMapCache cmap_cache = nullptr;
    FTC_ImageCache image_cache = nullptr;
    std::exception_ptr requester_failure;
};

} // namespace detail
} // namespace Layout

#endif
