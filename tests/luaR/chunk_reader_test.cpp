#include "support/capped_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The `results` numbers that chunk_reader.lua's `function` answers for a
// fresh seed and `sources` generated files.
std::vector<lua_Number> chunk_reader(const char* function, int sources, int results)
{
    return call_seeded("luaR/chunk_reader.lua", function, {double(sources)}, results);
}

} // namespace

// Precompiled chunks read through `load` with a reader function: the
// project's Lua files and 300 generated ones, each function alone, stripped
// and with bytes past its end, in pieces of every size. Each loads as the
// function it was, its reader called as Lua 5.1 calls it: only when the
// loader needs at least one more byte, never past the chunk's last byte
// (the reader raises there, or has ended).
TEST(ChunkReader, IsCalledOnlyForBytesTheLoaderNeeds)
{
    const std::vector<lua_Number> loads = chunk_reader("reader_calls", 300, 2);
    EXPECT_GT(loads[0], 4000) << "chunks loaded";
    EXPECT_GT(loads[1], 1000000) << "reader calls";
}

// Stripped chunks (no source name, as `luac -s` writes them) read while the
// collector runs to the end of its cycle inside the reader: each is named
// "=?" as it loads. The sanitizer tree stops at a name used once freed.
TEST(ChunkReader, StrippedChunksAreNamedAsTheyLoad)
{
    EXPECT_GT(chunk_reader("stripped_names", 100, 1)[0], 500) << "stripped chunks loaded";
}
