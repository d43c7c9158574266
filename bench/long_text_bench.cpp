// A text area of 1 MiB of text against one of 8 KiB in the same box of
// 1600x1200 reference pixels, on a GL window of 1600x1200 (run under Xvfb).
// Each iteration makes and destroys both widgets; the counter
// "long_vs_short" is the CPU time of the long text's over the short one's,
// "texels_long_vs_short" the size of the long text's texture over the short
// one's (a text that needs more room than the box draws more, up to the
// largest texture).
// Cases: long_text_cases.h.

#include "toolkit_renderer.h"

#include "long_text_cases.h"
#include "process_seconds.h"
#include "support/long_prose.h"
#include "toolkit/bounds.h"
#include "toolkit/manager.h"
#include "toolkit/text_area.h"
#include "toolkit/widget.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_LongText(benchmark::State& state)
{
    toolkit_bench::Renderer& made = toolkit_bench::renderer();
    sigc::signal<void> frame_signal;
    Toolkit::Manager manager(*made.window, "tk", frame_signal);
    const auto size = static_cast<unsigned>(state.range(0));
    const bool no_wrap = state.range(1) != 0;
    const auto line_every = static_cast<std::size_t>(state.range(2));
    const std::string short_text = long_prose(8 << 10, line_every), long_one = long_prose(1 << 20, line_every);
    const Toolkit::position_t x{0, "tk/0", 0, 0}, y{0, "tk/0", 0, 0};
    auto cost = [&](const std::string& text) {
        const double start = process_seconds();
        Toolkit::TextArea area(manager, "text", x, y, 1600.0 / 1200, 1.0, text, size, "ui/auto/clear", no_wrap,
                               false);
        return process_seconds() - start;
    };
    auto texels = [&](const std::string& text) {
        const Layout::area_data box{0, 0, 1600, 1200};
        const Layout::area_data drawn =
            Toolkit::texture_area(manager.engine.draw_text(text, size, box, nullptr, true, no_wrap));
        return double(drawn.width) * double(drawn.height);
    };
    cost(short_text);
    double short_seconds = 0, long_seconds = 0;
    for (auto _ : state) {
        short_seconds += cost(short_text);
        long_seconds += cost(long_one);
    }
    state.counters["short_ms"] = benchmark::Counter(short_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["long_ms"] = benchmark::Counter(long_seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["long_vs_short"] = long_seconds / short_seconds;
    state.counters["texels_long_vs_short"] = texels(long_one) / texels(short_text);
}
BENCHMARK(BM_LongText)->Apply(long_text_cases);

} // namespace
