#include "support/capped_script.h"
#include "support/dumped_chunk.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// What the compiler makes, dumped and loaded back as the module search
// loads a precompiled chunk: the verifier refuses none of it.

// Table constructors of every size around the edges of their size hints'
// rounding and of SETLIST's batches, of numbers, nils, fields, open calls
// and `...`, nested and mixed (compiled_chunks.lua): each loads back, and
// answers as the function it was dumped from.
TEST(CompiledChunks, ConstructorsOfEverySizeLoadBack)
{
    const std::vector<lua_Number> checked =
        call_capped(VRDN_TEST_SOURCE_DIR "/luaR/compiled_chunks.lua", "constructors", {}, 1);
    EXPECT_GT(checked[0], 900);
}

// Every Lua file of the project: the tests', the package data's scripts and
// the benchmarks'.
TEST(CompiledChunks, TheProjectsScriptsLoadBack)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VRDN_TEST_SOURCE_DIR).parent_path();
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    int files = 0;
    for (const char* folder : {"tests", "share/vrdn/scripts", "bench"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".lua")
                continue;
            SCOPED_TRACE(entry.path().string());
            ASSERT_EQ(luaL_loadfile(L, entry.path().c_str()), 0) << lua_tostring(L, -1);
            const std::string chunk = dumped_chunk(L);
            EXPECT_EQ(luaL_loadbuffer(L, chunk.data(), chunk.size(), "=chunk"), 0) << lua_tostring(L, -1);
            lua_settop(L, 0);
            ++files;
        }
    }
    EXPECT_GT(files, 30);
}
