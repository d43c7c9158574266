#include "support/capped_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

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

// The conversion that the runtime's README names for x86-64, the processor's
// truncating one, is the one that the build's flags compile. Both forms give
// the same answers, so only the form itself tells them apart: strict ISO C++
// once turned the processor's off unseen, and tables indexed by number cost
// 3 per cent more instructions than in the release.
#define VRDN_SPELLED(...) #__VA_ARGS__
#define VRDN_EXPANDED(...) VRDN_SPELLED(__VA_ARGS__)
TEST(IntegerEnds, X86ConvertsByTheProcessorsTruncation)
{
#if defined(__x86_64__)
    EXPECT_THAT(VRDN_EXPANDED(lua_number2int(i, d)), ::testing::HasSubstr("_mm_cvttsd_si32"));
    EXPECT_THAT(VRDN_EXPANDED(lua_number2integer(i, d)), ::testing::HasSubstr("_mm_cvttsd_si64"));
#else
    GTEST_SKIP() << "the range test converts elsewhere";
#endif
}
