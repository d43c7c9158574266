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

namespace {

// Every Lua file of the project: the tests', the package data's scripts and
// the benchmarks'.
std::vector<std::filesystem::path> project_scripts()
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VRDN_TEST_SOURCE_DIR).parent_path();
    std::vector<fs::path> scripts;
    for (const char* folder : {"tests", "share/vrdn/scripts", "bench"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.path().extension() == ".lua")
                scripts.push_back(entry.path());
    return scripts;
}

// A state with Lua's libraries and test_dofile, whose stack holds what the
// test file `name` returns.
std::unique_ptr<lua_State, decltype(&lua_close)> state_with(const char* name)
{
    std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    lua_register(L, "test_dofile", test_dofile);
    if (load_test_file(L, name) != 0 || lua_pcall(L, 0, 1, 0) != 0)
        ADD_FAILURE() << lua_tostring(L, -1);
    return state;
}

} // namespace

// Every Lua file of the project as string.dump writes it and stripped as
// `luac -s` writes it (chunk_codec.lua).
TEST(CompiledChunks, TheProjectsScriptsLoadBack)
{
    const auto state = state_with("luaR/chunk_codec.lua");
    lua_State* L = state.get();
    lua_getfield(L, -1, "stripped");
    const int stripped = lua_gettop(L);
    const std::vector<std::filesystem::path> scripts = project_scripts();
    for (const std::filesystem::path& script : scripts) {
        SCOPED_TRACE(script.string());
        ASSERT_EQ(luaL_loadfile(L, script.c_str()), 0) << lua_tostring(L, -1);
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
    }
    EXPECT_GT(scripts.size(), 30u);
}

// The codec that the structured stresses change chunks through reads each
// of the dumps of TheProjectsScriptsLoadBack and writes it back as it was,
// and finds each instruction where it lies (chunk_codec_check.lua): a codec
// that put a word elsewhere, or left out a record, would leave the stresses
// trying less than they say.
TEST(CompiledChunks, TheCodecWritesBackWhatItReads)
{
    const auto state = state_with("luaR/chunk_codec_check.lua");
    lua_State* L = state.get();
    const int check = lua_gettop(L);
    for (const std::filesystem::path& script : project_scripts()) {
        SCOPED_TRACE(script.string());
        ASSERT_EQ(luaL_loadfile(L, script.c_str()), 0) << lua_tostring(L, -1);
        const std::string chunk = dumped_chunk(L);
        lua_pushvalue(L, check);
        lua_pushlstring(L, chunk.data(), chunk.size());
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0) << lua_tostring(L, -1);
        EXPECT_TRUE(lua_isnil(L, -1)) << lua_tostring(L, -1);
        lua_settop(L, check);
    }
}

// getlocal and setlocal over a compiled function of 200 locals, asked from
// a Lua function and a table.sort comparator that it calls and from its
// call and line hooks (compiled_locals.lua), name what the release names,
// as recorded from it (compiled_locals.answers), and write what they name.
TEST(CompiledChunks, LocalsAnswerAsInTheRelease)
{
    EXPECT_EQ(call_capped("luaR/compiled_locals.lua", "check", {}, 1)[0], 19);
}
