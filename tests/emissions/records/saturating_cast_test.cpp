/*
 * Checks saturating_cast from double to fixed-width integers: in-range values truncate toward
 * zero, NaN of either sign becomes 0, and values or infinities beyond the target's range clamp to
 * its least or greatest value. Cases probe the exact boundaries, including 64-bit limits that no
 * double equals.
 */
#include "emissions/records/saturating_cast.h"
#include "support/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using emissions::saturating_cast;

using test_support::inf;
using test_support::nan;

TEST(SaturatingCast, SignedThirtyTwoBits)
{
    // 2147483647.9 and -2147483648.9 truncate to the limits themselves, while 2147483646.5
    // truncates to 2147483646, one below the maximum.
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {
        {0.0, 0},           {-0.0, 0},
        {7.9, 7},           {-7.9, -7},
        {nan, 0},           {-nan, 0},
        {inf, INT32_MAX},   {-inf, INT32_MIN},
        {2147483647.0, INT32_MAX}, {2147483647.9, INT32_MAX},
        {2147483648.0, INT32_MAX}, {1e300, INT32_MAX},
        {-2147483648.0, INT32_MIN}, {-2147483648.9, INT32_MIN},
        {-1e300, INT32_MIN}, {2147483646.5, 2147483646},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saturating_cast<std::int32_t>(c.in), c.out) << c.in;
}

TEST(SaturatingCast, UnsignedThirtyTwoBits)
{
    EXPECT_EQ(saturating_cast<std::uint32_t>(-1.0), 0u);
    EXPECT_EQ(saturating_cast<std::uint32_t>(-0.5), 0u);
    EXPECT_EQ(saturating_cast<std::uint32_t>(4294967295.5), UINT32_MAX);
    EXPECT_EQ(saturating_cast<std::uint32_t>(5e9), UINT32_MAX);
    EXPECT_EQ(saturating_cast<std::uint32_t>(3e9), 3000000000u);
    EXPECT_EQ(saturating_cast<std::uint32_t>(nan), 0u);
}

TEST(SaturatingCast, SixtyFourBitsWhoseLimitsAreNotDoubles)
{
    // The largest 64-bit values round up to a power of two as doubles.
    EXPECT_EQ(saturating_cast<std::int64_t>(9223372036854775808.0), INT64_MAX);
    // 2^63 − 1024, the largest double under 2^63, converts exactly; 2^64 − 2048 does the same for
    // the unsigned type.
    EXPECT_EQ(saturating_cast<std::int64_t>(9223372036854774784.0), 9223372036854774784);
    EXPECT_EQ(saturating_cast<std::int64_t>(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(saturating_cast<std::uint64_t>(18446744073709551616.0), UINT64_MAX);
    EXPECT_EQ(saturating_cast<std::uint64_t>(18446744073709549568.0), 18446744073709549568u);
}

} // namespace
