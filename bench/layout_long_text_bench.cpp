// The text engine alone on 1 MiB of text against 8 KiB with the same start,
// in the same box of 1600x1200 pixels, as a text area uses it: measured, then
// drawn into a surface in memory of the measured size (at most 4096 a side,
// the largest texture). The counter "long_vs_short" is the CPU time of the
// long text's over the short one's, "glyphs_long_vs_short" the glyphs the
// engine looked up for it over those for the short one, "texels_long_vs_short"
// the surface's size for it over the short one's.
// Cases: long_text_cases.h.

#include "layout/detail/glyph_lookups.h"
#include "layout/engine.h"
#include "os/paths.h"

#include "long_text_cases.h"
#include "support/long_prose.h"

#include <OgrePixelFormat.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

namespace {

double thread_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Cost {
    double seconds = 0;
    std::uint64_t glyphs = 0;
    double texels = 0;
};

void BM_LongTextLayout(benchmark::State& state)
{
    // Keeps the engine's font loading lines out of the figures.
    std::streambuf* const saved = std::clog.rdbuf(nullptr);
    Layout::Engine engine(os::paths::pkgdatadir() / "ogre" / "common" / "100_fonts" / "fonts");
    const auto size = static_cast<std::uint32_t>(state.range(0));
    const bool no_wrap = state.range(1) != 0;
    const auto line_every = static_cast<std::size_t>(state.range(2));
    const std::string short_text = long_prose(8 << 10, line_every), long_text = long_prose(1 << 20, line_every);
    const Layout::area_data box{0, 0, 1600, 1200};
    auto cost = [&](const std::string& text, Cost& sum) {
        const double start = thread_seconds();
        const std::uint64_t glyphs = Layout::detail::glyph_lookups();
        const Layout::area_data measured = engine.draw_text(text, size, box, nullptr, true, no_wrap);
        const Layout::area_data drawn{0, 0, std::min(measured.width, Layout::max_measured_size),
                                      std::min(measured.height, Layout::max_measured_size)};
        std::vector<std::uint32_t> pixels(std::size_t(drawn.width) * drawn.height, 0xFFFFFFFFu);
        const Ogre::PixelBox surface(drawn.width, drawn.height, 1, Ogre::PF_A8R8G8B8, pixels.data());
        engine.draw_text(text, size, drawn, surface, no_wrap);
        sum.seconds += thread_seconds() - start;
        sum.glyphs += Layout::detail::glyph_lookups() - glyphs;
        sum.texels += double(pixels.size());
    };
    Cost warm;
    cost(short_text, warm);
    Cost short_cost, long_cost;
    for (auto _ : state) {
        cost(short_text, short_cost);
        cost(long_text, long_cost);
    }
    state.counters["long_vs_short"] = long_cost.seconds / short_cost.seconds;
    state.counters["glyphs_long_vs_short"] = double(long_cost.glyphs) / double(short_cost.glyphs);
    state.counters["texels_long_vs_short"] = long_cost.texels / short_cost.texels;
    std::clog.rdbuf(saved);
}

} // namespace

BENCHMARK(BM_LongTextLayout)->Apply(long_text_cases);
