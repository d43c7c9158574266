#include "support/capped_script.h"

#include <gtest/gtest.h>

#include <vector>

// Every function of the base, string, table, math, coroutine, debug and os
// libraries that reads a number, called with integers at and beyond the ends
// of an int in each numeric argument, then in random mixes (seeded,
// integer_sweep.lua): the sweep runs to its end, and the functions that
// reckon counts and ranges answer what they must. The sanitizer tree stops
// at the first signed overflow or bad shift of the runtime.
TEST(IntegerEnds, EveryLibraryCallRunsToItsEnd)
{
    const std::vector<lua_Number> calls =
        call_seeded("luaR/integer_sweep.lua", "sweep", {}, 1);
    EXPECT_GT(calls[0], 20000);
}

// Numbers converted to C integer types at and past each type's ends (NaN
// and the infinities too) by string.format, os.date, os.time, os.difftime,
// the readers of integer arguments and the tables' keys answer as the
// runtime's README says (integer_casts.lua). The sanitizer tree stops at any
// such conversion that C leaves undefined.
TEST(IntegerEnds, NumbersPastTheirTypeConvertAsDocumented)
{
    EXPECT_GT(call_capped("luaR/integer_casts.lua", "check", {}, 1)[0], 50);
}
