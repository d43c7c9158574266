#include "support/capped_script.h"
#include "support/stress_seed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every function of the base, string, table, math, coroutine, debug and os
// libraries that reads a number, called with integers at and beyond the ends
// of an int in each numeric argument, then in random mixes (seeded,
// integer_sweep.lua): the sweep runs to its end, and the functions that
// reckon counts and ranges answer what they must. The sanitizer tree stops
// at the first signed overflow or bad shift of the runtime.
TEST(IntegerEnds, EveryLibraryCallRunsToItsEnd)
{
    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    const std::vector<lua_Number> calls =
        call_capped(VRDN_TEST_SOURCE_DIR "/luaR/integer_sweep.lua", "sweep", {double(seed)}, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GT(calls[0], 20000);
}
