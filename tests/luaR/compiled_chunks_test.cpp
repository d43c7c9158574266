#include "support/capped_script.h"
#include "support/dumped_chunk.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstddef>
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
        call_capped("luaR/compiled_chunks.lua", "constructors", {}, 1);
    EXPECT_GT(checked[0], 900);
}

// Every Lua file of the project (the tests', the package data's scripts and
// the benchmarks'), as string.dump writes it and stripped as `luac -s`
// writes it (chunk_codec.lua).
TEST(CompiledChunks, TheProjectsScriptsLoadBack)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VRDN_TEST_SOURCE_DIR).parent_path();
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    ASSERT_EQ(load_test_file(L, "luaR/chunk_codec.lua"), 0);
    lua_call(L, 0, 1);
    lua_getfield(L, -1, "stripped");
    const int stripped = lua_gettop(L);
    int files = 0;
    for (const char* folder : {"tests", "share/vrdn/scripts", "bench"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".lua")
                continue;
            SCOPED_TRACE(entry.path().string());
            ASSERT_EQ(luaL_loadfile(L, entry.path().c_str()), 0) << lua_tostring(L, -1);
            const std::string chunk = dumped_chunk(L);
            lua_pushvalue(L, stripped);
            lua_pushlstring(L, chunk.data(), chunk.size());
            lua_call(L, 1, 1);
            std::size_t size;
            const char* bare = lua_tolstring(L, -1, &size);
            for (const std::string& form : {chunk, std::string(bare, size)}) {
                EXPECT_EQ(luaL_loadbuffer(L, form.data(), form.size(), "=chunk"), 0) << lua_tostring(L, -1);
                lua_pop(L, 1);
            }
            lua_settop(L, stripped);
            ++files;
        }
    }
    EXPECT_GT(files, 30);
}

// getlocal and setlocal over a compiled function of 200 locals, asked from
// a Lua function and a table.sort comparator that it calls and from its
// call and line hooks (compiled_locals.lua), name what the release names,
// as recorded from it (compiled_locals.answers), and write what they name.
TEST(CompiledChunks, LocalsAnswerAsInTheRelease)
{
    EXPECT_EQ(call_capped("luaR/compiled_locals.lua", "check", {}, 1)[0], 19);
}
