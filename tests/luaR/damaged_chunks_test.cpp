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
    const std::vector<lua_Number> chunks = call_seeded("luaR/damaged_chunks.lua", "stress", {4000}, 2);
    EXPECT_GT(chunks[0], 600) << "chunks loaded";
    EXPECT_GT(chunks[1], 300) << "chunks run whole";
}

// Damaged chunks made by hand beside the forms the compiler makes
// (damaged_chunk_cases.lua): LOADBOOL skips that would pass the code's end
// or land on a SETLIST's batch number, a generic for whose call would pass
// the frame, and records that name 250 locals over a frame of 2, or locals
// over a call in progress (of a Lua function, of a C function, of
// table.sort from whose comparator they are set).
TEST(DamagedChunks, HandMadeCasesAreRefusedOrNameNothingPastTheFrame)
{
    EXPECT_EQ(call_capped("luaR/damaged_chunk_cases.lua", "cases", {}, 1)[0], 88);
}

// The dumps of four functions, each instruction of each of their functions
// changed into every opcode with its fields at the values that matter, and
// each record of their debug information changed (structured_chunks.lua):
// as above, every chunk loads or is refused, and runs within its steps; a
// chunk of changed records runs with each local that the debug library
// names set to another value and back, from hooks, from a Lua function it
// calls and from a comparator of table.sort, and each reads back. One
// test for each function, so that they run side by side, each in a small
// heap, so that a chunk that makes ever larger strings runs out of it soon,
// not after copying hundreds of megabytes.
class StructuredChunks : public ::testing::TestWithParam<int> {
protected:
    static constexpr std::size_t small_heap = std::size_t{8} << 20;
};

TEST_P(StructuredChunks, InstructionsChangedLoadOrAreRefused)
{
    const std::vector<lua_Number> chunks =
        call_capped("luaR/structured_chunks.lua", "instructions", {lua_Number(GetParam())}, 3, small_heap);
    EXPECT_GT(chunks[1], chunks[0] / 100) << "chunks loaded of " << chunks[0];
    EXPECT_GT(chunks[2], 0) << "chunks run whole";
}

TEST_P(StructuredChunks, RecordsChangedLoadOrAreRefused)
{
    const std::vector<lua_Number> chunks =
        call_capped("luaR/structured_chunks.lua", "records", {lua_Number(GetParam())}, 3, small_heap);
    EXPECT_GT(chunks[1], chunks[0] / 2) << "chunks loaded of " << chunks[0];
    EXPECT_GT(chunks[2], 0) << "chunks run whole";
}

INSTANTIATE_TEST_SUITE_P(EachFunction, StructuredChunks, ::testing::Range(1, 5));
