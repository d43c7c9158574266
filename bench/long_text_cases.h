#ifndef VRDN_BENCH_LONG_TEXT_CASES_H
#define VRDN_BENCH_LONG_TEXT_CASES_H

#include <benchmark/benchmark.h>

#include <cstdint>

// The cases of the long-text benchmarks, for Apply: the pixel size, 1 for no
// wrapping, and the bytes of text between line feeds (0: none). Small sizes
// wrapped in the box: the 8 KiB need less than the largest texture, the 1 MiB
// fill it; larger ones: both fill it; without wrapping, short lines fill its
// height in both, long ones its width in both but its height only in the
// long text.
inline void long_text_cases(benchmark::internal::Benchmark* benchmark)
{
    static const std::int64_t cases[][3] = {{16, 0, 0}, {24, 0, 0},  {40, 0, 0},
                                            {100, 0, 0}, {24, 1, 40}, {24, 1, 4096}};
    for (const auto& c : cases)
        benchmark->Args({c[0], c[1], c[2]});
    benchmark->Unit(benchmark::kMillisecond);
}

#endif
