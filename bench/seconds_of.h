#ifndef VRDN_BENCH_SECONDS_OF_H
#define VRDN_BENCH_SECONDS_OF_H

#include <chrono>

// The time of one call of `work`, in seconds on the steady clock.
template <class Work>
double seconds_of(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

#endif
