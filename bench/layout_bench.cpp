// The text engine measuring and drawing a 400-character body text at 26
// pixels, with a cold and a warm glyph cache. Each iteration also renders the
// same glyphs with plain FreeType (FT_Load_Char with FT_LOAD_RENDER) and the
// counter "vs_freetype" is the engine's glyph rate over FreeType's.

#include "layout/detail/freetype_memory.h"
#include "layout/engine.h"
#include "os/paths.h"
#include "seconds_of.h"

#include <OgrePixelFormat.h>

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string body =
    "The climate of the planet is changing faster than at any time in the records we keep. Each region must weigh "
    "its growth against the warming it brings: cheaper coal today means failed harvests, higher seas and hungrier "
    "cities tomorrow. Policies take years to bear fruit, and the public only backs leaders who deliver results it "
    "can see. Choose with care what cards to play, and when, before it is late";
constexpr std::uint32_t pixel_size = 26;
const Layout::area_data area{0, 0, 620, 460};

boost::filesystem::path font_folder()
{
    return os::paths::pkgdatadir() / "ogre" / "common" / "100_fonts" / "fonts";
}

// FreeType on its own: the default face's file, rendered glyph by glyph.
class PlainFreeType {
public:
    PlainFreeType()
    {
        if (FT_Init_FreeType(&library) ||
            FT_New_Face(library, (font_folder() / "Vollkorn" / "Vollkorn.otf").c_str(), 0, &face) ||
            FT_Set_Pixel_Sizes(face, 0, pixel_size))
            throw std::runtime_error("cannot open the default face");
    }
    ~PlainFreeType()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    PlainFreeType(const PlainFreeType&) = delete;
    PlainFreeType& operator=(const PlainFreeType&) = delete;

    // Renders every glyph of the text but its blanks; returns their number.
    std::int64_t render(const std::string& text)
    {
        std::int64_t glyphs = 0;
        for (const char c : text) {
            if (c == ' ')
                continue;
            FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            ++glyphs;
        }
        return glyphs;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// An A8R8G8B8 surface in memory, as the toolkit's textures are.
struct Surface {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(640 * 480, 0xFFFFFFFFu);
    Ogre::PixelBox box{640, 480, 1, Ogre::PF_A8R8G8B8, pixels.data()};
};

// Keeps the engines' font loading lines out of the figures.
class QuietLog {
public:
    QuietLog() : saved(std::clog.rdbuf(nullptr)) {}
    ~QuietLog()
    {
        std::clog.rdbuf(saved);
        std::clog.clear();
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    std::streambuf* saved;
};

// One benchmark: `warm` keeps one engine (its cache filled before timing);
// otherwise every iteration gets a new engine with its face open and its
// glyph cache empty. `draw` draws into the surface, otherwise measures.
void run(benchmark::State& state, bool warm, bool draw)
{
    const QuietLog quiet;
    PlainFreeType plain;
    Surface surface;
    std::unique_ptr<Layout::Engine> engine;
    auto fresh_engine = [&] {
        engine = std::make_unique<Layout::Engine>(font_folder());
        engine->draw_text("", pixel_size, area, nullptr, true, false);
    };
    auto use = [&] {
        if (draw)
            engine->draw_text(body, pixel_size, area, surface.box, false);
        else
            benchmark::DoNotOptimize(engine->draw_text(body, pixel_size, area, nullptr, true, false));
    };
    fresh_engine();
    if (warm)
        use();
    double engine_seconds = 0, plain_seconds = 0;
    std::int64_t glyphs = 0;
    for (auto _ : state) {
        if (!warm)
            fresh_engine();
        const double used = seconds_of(use);
        engine_seconds += used;
        state.SetIterationTime(used);
        plain_seconds += seconds_of([&] { glyphs += plain.render(body); });
    }
    state.SetItemsProcessed(glyphs);
    state.counters["vs_freetype"] = plain_seconds / engine_seconds;
}

// Memory FreeType holds while 2000 distinct glyphs are measured at each of 32
// sizes (64000 glyph images), against the cache's 32 MiB limit.
void glyph_memory(benchmark::State& state)
{
    const QuietLog quiet;
    std::string text = "{droid}";
    for (std::uint32_t code_point = 0x4E00; code_point < 0x4E00 + 2000; ++code_point)
        utf8::append(code_point, std::back_inserter(text));
    const std::size_t before = Layout::detail::freetype_bytes_in_use();
    std::size_t peak = 0, after_first_size = 0;
    for (auto _ : state) {
        Layout::Engine engine(font_folder());
        for (std::uint32_t size = 16; size < 48; ++size) {
            engine.draw_text(text, size, area, nullptr, true, false);
            const std::size_t held = Layout::detail::freetype_bytes_in_use() - before;
            peak = std::max(peak, held);
            if (size == 16)
                after_first_size = held;
        }
    }
    state.counters["MiB_after_1_size"] = double(after_first_size) / (1 << 20);
    state.counters["MiB_peak_32_sizes"] = double(peak) / (1 << 20);
    state.counters["MiB_limit"] = 32;
}

} // namespace

BENCHMARK_CAPTURE(run, measure_cold, false, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run, measure_warm, true, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run, draw_cold, false, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run, draw_warm, true, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(glyph_memory)->Iterations(1)->Unit(benchmark::kMillisecond);
