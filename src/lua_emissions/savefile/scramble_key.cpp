#include "lua_emissions/savefile/scramble_key.h"

#include <cstddef>

// The one place of the key. A build may set another through the CMake
// variable VRDN_SAVE_SCRAMBLE_KEY; saves of one key do not load with another.
#ifndef VRDN_SAVE_SCRAMBLE_KEY
#define VRDN_SAVE_SCRAMBLE_KEY "Verdantis: the planet keeps the score."
#endif

namespace lua_emissions::savefile {

namespace {

template <std::size_t N>
constexpr bool usable_key(const char (&key)[N])
{
    // N counts the literal's closing zero.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (key[i] == '\0')
            return false;
    return N > 1;
}

static_assert(usable_key(VRDN_SAVE_SCRAMBLE_KEY), "the scramble key must be non-empty and hold no zero byte");

} // namespace

const std::string& scramble_key()
{
    static const std::string key = VRDN_SAVE_SCRAMBLE_KEY;
    return key;
}

} // namespace lua_emissions::savefile
