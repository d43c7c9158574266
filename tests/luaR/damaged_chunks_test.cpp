#include "support/capped_script.h"

#include <gtest/gtest.h>

#include <vector>

// 4,000 damaged chunks (seeded, damaged_chunks.lua), loaded through
// loadstring and run under a count hook in a heap of 256 MiB: the stress
// runs to its end, no load runs out of memory, and enough chunks load and
// run whole that the machine's checks are reached. The sanitizer tree stops
// at the first bad read, overflow or failed assertion of the runtime.
TEST(DamagedChunks, LoadOrAreRefusedAndRunWithinTheirSteps)
{
    const std::vector<lua_Number> chunks =
        call_seeded(VRDN_TEST_SOURCE_DIR "/luaR/damaged_chunks.lua", "stress", {4000}, 2);
    EXPECT_GT(chunks[0], 600) << "chunks loaded";
    EXPECT_GT(chunks[1], 300) << "chunks run whole";
}
