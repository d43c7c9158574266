// A test program whose tests are the Lua files of its working folder:
// Files/LuaFile.Runs/NAME runs NAME.lua in a state of its own with Lua's
// libraries, and fails with its error. The heap sweep's own check
// (heap_sweep_check.sh) sweeps it over scripts that keep the sweep's rules
// and scripts that break them.

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lua_files()
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".lua")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LuaFile : public ::testing::TestWithParam<std::string> {};

TEST_P(LuaFile, Runs)
{
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    luaL_openlibs(L);
    if (luaL_dofile(L, (GetParam() + ".lua").c_str()) != 0)
        ADD_FAILURE() << lua_tostring(L, -1);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LuaFile);
INSTANTIATE_TEST_SUITE_P(Files, LuaFile, ::testing::ValuesIn(lua_files()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
