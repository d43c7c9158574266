#include "frontend/utils/utils_module.h"

#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "frontend/utils/detail/utils_functions.h"

namespace utils {
namespace {

// Its address is the key of the tag map in the Lua registry.
const char geotags_registry_index = 0;

// The one debug switch of the process.
bool debug_flag = true;

const luaR::reg functions[] = {
    luaR::reg::of<mem>("mem"),
    luaR::reg::of<set_debug>("set_debug"),
    luaR::reg::of<is_debug>("is_debug"),
    luaR::reg::of<tagged_nodes>("tagged_nodes"),
    luaR::reg::of<child_nodes>("child_nodes"),
    luaR::reg::of<nodes_related_to>("nodes_related_to"),
};

// The log functions and their levels: a call writes when its level is 0 or below.
const struct {
    const char* name;
    int level;
} log_levels[] = {{"debug", 2}, {"info", 1}, {"warning", 0}};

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

const tag_map& registered_tags(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&geotags_registry_index));
    lua_rawget(L, LUA_REGISTRYINDEX);
    const auto* tags = static_cast<const tag_map*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *tags;
}

} // namespace utils

int luaopen_utils(lua_State* L, const std::multimap<std::string, std::string>& tags)
{
    lua_pushlightuserdata(L, const_cast<char*>(&utils::geotags_registry_index));
    lua_pushlightuserdata(L, const_cast<utils::tag_map*>(&tags));
    lua_rawset(L, LUA_REGISTRYINDEX);

    luaR::open_module(L, "utils", utils::functions);
    lua_getglobal(L, "utils");
    for (const auto& log : utils::log_levels) {
        lua_pushnumber(L, log.level);
        lua_pushcclosure(L, luaR::boundary<utils::log_line>, 1);
        lua_setfield(L, -2, log.name);
    }
    lua_pop(L, 1);
    return 0;
}
