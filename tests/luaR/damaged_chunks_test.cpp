#include "support/capped_script.h"
#include "support/stress_seed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// 4,000 damaged chunks (seeded, damaged_chunks.lua), loaded through
// loadstring and run under a count hook in a heap of 256 MiB: the stress
// runs to its end, no load runs out of memory, and enough chunks load and
// run whole that the machine's checks are reached. The sanitizer tree stops
// at the first bad read, overflow or failed assertion of the runtime.
TEST(DamagedChunks, LoadOrAreRefusedAndRunWithinTheirSteps)
{
    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    const std::vector<lua_Number> chunks =
        call_capped(VRDN_TEST_SOURCE_DIR "/luaR/damaged_chunks.lua", "stress", {double(seed), 4000}, 2);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_GT(chunks[0], 600) << "chunks loaded";
    EXPECT_GT(chunks[1], 300) << "chunks run whole";
}
