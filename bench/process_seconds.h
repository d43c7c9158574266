#ifndef VRDN_BENCH_PROCESS_SECONDS_H
#define VRDN_BENCH_PROCESS_SECONDS_H

#include <ctime>

// CPU time of the whole process, in seconds: the rendering engine's helper
// threads count as well.
inline double process_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

#endif
