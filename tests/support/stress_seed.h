#ifndef VRDN_TESTS_SUPPORT_STRESS_SEED_H
#define VRDN_TESTS_SUPPORT_STRESS_SEED_H

#include <cstdlib>
#include <iostream>
#include <random>

// The seed of a seeded run: VRDN_STRESS_SEED when set, to replay a failure,
// otherwise a fresh one. It is written out as the run starts, for a run that
// a crash or a sanitizer ends.
inline unsigned stress_seed()
{
    const unsigned range = 1000000000;
    const char* given = std::getenv("VRDN_STRESS_SEED");
    const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10) % range)
                                : std::random_device()() % range;
    std::cerr << "VRDN_STRESS_SEED=" << seed << '\n';
    return seed;
}

#endif
