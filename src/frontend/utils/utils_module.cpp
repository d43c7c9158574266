#include "frontend/utils/utils_module.h"

#include "luaR/bound_module.h"
#include "luaR/lua_params.h"
#include "frontend/utils/detail/utils_functions.h"

namespace utils {
namespace {

// The one debug switch of the process.
bool debug_flag = true;

const luaR::reg functions[] = {
    luaR::reg::of<mem>("mem"),
    luaR::reg::of<set_debug>("set_debug"),
    luaR::reg::of<is_debug>("is_debug"),
    luaR::reg::of<tagged_nodes>("tagged_nodes"),
    luaR::reg::of<child_nodes>("child_nodes"),
    luaR::reg::of<nodes_related_to>("nodes_related_to"),
    // The log functions and their levels: a call writes when its level is 0
    // or below.
    luaR::reg::of<log_line<2>>("debug"),
    luaR::reg::of<log_line<1>>("info"),
    luaR::reg::of<log_line<0>>("warning"),
};

} // namespace

int set_debug(lua_State* L)
{
    luaR::check_type(L, 1, LUA_TBOOLEAN, "bad boolean value?");
    debug_flag = lua_toboolean(L, 1) != 0;
    return 0;
}

int is_debug(lua_State* L)
{
    lua_pushboolean(L, debug_flag);
    return 1;
}

} // namespace utils

int luaopen_utils(lua_State* L, const std::multimap<std::string, std::string>& tags)
{
    luaR::open_bound_module(L, "utils", utils::functions, {&tags});
    return 0;
}
