/*
 * Owns FreeType for the engine. start builds a library in the counted memory, then the cache
 * manager with its cmap and image caches, and fills the font and style tables. The manager calls
 * face_requester whenever it needs a face. The requester reads a font file once into font_files,
 * opens a memory face over those bytes and records the face's rise. Since it runs inside C
 * callbacks, it parks any exception in requester_failure for raise_requester_failure to rethrow.
 * tallest_rise opens every face the style table reaches, once per engine, and takes the highest
 * rise in pixels at a size.
 */
#include "layout/detail/engine_state.h"

#include "core/logging.h"
#include "layout/detail/freetype_memory.h"
#include "layout/detail/tables.h"
#include "os/read_file.h"

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include FT_MODULE_H

namespace Layout {
namespace detail {

namespace {

// Open faces, open sizes and cached bytes the cache manager may hold.
constexpr FT_UInt max_faces = 32;
constexpr FT_UInt max_sizes = 32;
// 33554432 bytes is 32 MiB.
constexpr FT_ULong max_bytes = 33554432;

// The cache manager's face requester; the request data is the engine. The
// face's rise is read as it opens.
FT_Error face_requester(FTC_FaceID face_id, FT_Library, FT_Pointer request_data, FT_Face* face)
{
    // No exception may cross FreeType's C frames, so each one is stored on the engine and the
    // request reports FT_Err_Cannot_Open_Resource instead.
    auto* engine = static_cast<EngineState*>(request_data);
    try {
        // The face ID is the address of a file name string held in the font table.
        const std::string file = *static_cast<const std::string*>(face_id);
        engine->ftc_face_requester(file, face);
        try {
            // If recording the rise throws, the face just opened is closed before rethrowing, so
            // it is not left open behind a failed request.
            engine->rises[face_id] = font_rise::of(**face);
        } catch (...) {
            FT_Done_Face(*face);
            throw;
        }
        return 0;
    } catch (...) {
        engine->requester_failure = std::current_exception();
        return FT_Err_Cannot_Open_Resource;
    }
}

} // namespace

EngineState::EngineState(std::string font_folder) : font_folder(std::move(font_folder)) {}

EngineState::~EngineState()
{
    // The faces read from font_files: they close before the bytes go.
    FTC_Manager_Done(cache_manager);
    // Null when start failed at FT_New_Library, which reset it.
    if (library)
        FT_Done_Library(library);
}

void EngineState::start()
{
    // A throw from start leaves the partly built state to this object's destructor, which releases
    // whatever was created.
    auto fail = [this](const char* what, FT_Error error) {
        throw std::runtime_error(std::string("Layout::Engine::Engine() ") + what + ", FT_Error:" +
                                 std::to_string(error) + ", fp: " +
                                 boost::filesystem::path(font_folder).string());
    };
    // FT_Init_FreeType, in the engine's counted memory.
    FT_Error error = FT_New_Library(freetype_memory(), &library);
    if (error) {
        // Reset so the destructor does not release a library that never started; the same holds
        // for cache_manager below.
        library = nullptr;
        fail("Unable to initialise FreeType library", error);
    }
    // FT_New_Library adds no drivers; without the default modules no font format could be opened.
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
    // The engine is the request data, so face_requester can reach font_files and rises.
    error = FTC_Manager_New(library, max_faces, max_sizes, max_bytes, face_requester, this, &cache_manager);
    if (error) {
        cache_manager = nullptr;
        fail("Unable to initialise FTC Manager", error);
    }
    if ((error = FTC_CMapCache_New(cache_manager, &cmap_cache)))
        fail("Unable to initialise FTC Map Cache", error);
    if ((error = FTC_ImageCache_New(cache_manager, &image_cache)))
        fail("Unable to initialise FTC ImageCache", error);
    fonts = font_table();
    styles = style_table();
}

FT_Error EngineState::ftc_face_requester(const std::string& file, FT_Face* face)
{
    const std::string path = (boost::filesystem::path(font_folder) / file).string();
    // Keyed by the full path, so a file that two families share is read once.
    auto found = font_files.find(path);
    if (found == font_files.end()) {
        VRDN_WARNING << "not in cache, loading: " << path;
        // An unreadable file leaves an empty entry, so it is not read again.
        std::string text;
        os::read_file(path, text);
        found = font_files.emplace(path, std::vector<unsigned char>(text.begin(), text.end())).first;
    }
    const std::vector<unsigned char>& bytes = found->second;
    // A failure to open the face becomes a runtime_error, which face_requester stores for the
    // caller to raise.
    const FT_Error error =
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, face);
    if (error)
        throw std::runtime_error("Layout::Engine::load_font Couldn't load memory font face from face requester: " +
                                 path + ", FT_Error: " + std::to_string(error));
    return 0;
}

void EngineState::raise_requester_failure()
{
    // std::exchange clears the stored failure before rethrowing, so each failure is raised once.
    if (requester_failure)
        std::rethrow_exception(std::exchange(requester_failure, nullptr));
}

std::int64_t EngineState::tallest_rise(std::uint32_t pixel_size)
{
    // Done once per engine; later calls only scan rises, which holds every face any call has
    // opened so far.
    if (!style_faces_opened) {
        for (const auto& style : styles) {
            if (!style.second.font)
                continue;
            // A family the table lacks is drawn in its first one.
            auto family = fonts.find(*style.second.font);
            if (family == fonts.end())
                family = fonts.begin();
            const font_data& files = family->second;
            for (const std::string* file : {&files.regular, &files.bold, &files.italic, &files.bold_italic}) {
                FT_Face face = nullptr;
                // Looking the face up is what makes the requester open it and record its rise; the
                // face itself is not used. The const_cast only satisfies the untyped face ID,
                // since face_requester just reads the string.
                FTC_Manager_LookupFace(cache_manager, const_cast<std::string*>(file), &face);
                try {
                    // Only a runtime_error is swallowed here; a failure of any other kind
                    // propagates to the caller.
                    raise_requester_failure();
                } catch (const std::runtime_error&) {
                    // The face cannot be loaded: it is left out.
                }
            }
        }
        style_faces_opened = true;
    }
    std::int64_t tallest = 0;
    // Example: top 2000 units, 2048 units per em, size 24 gives (48000 + 2047) / 2048 = 24, plus
    // 2, so 26 pixels. A face without outlines gives half the int64 maximum, so every lower line
    // counts as possibly showing.
    for (const auto& face : rises)
        tallest = std::max(tallest, face.second.pixels(pixel_size));
    return tallest;
}

} // namespace detail
} // namespace Layout
