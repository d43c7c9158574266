#ifndef VRDN_FRONTEND_UTILS_DETAIL_UTILS_FUNCTIONS_H
#define VRDN_FRONTEND_UTILS_DETAIL_UTILS_FUNCTIONS_H

#include "luaR/bound_module.h"

#include <map>
#include <string>

// The functions of the `utils` module, each as Lua calls it (through the
// Lua boundary).
namespace utils {

using tag_map = std::multimap<std::string, std::string>;

// "debug", "info" and "warning": a log line at `level`; only level 0 and
// below write.
int log_line(lua_State* L, int level);

template <int Level>
int log_line(lua_State* L)
{
    return log_line(L, Level);
}

int set_debug(lua_State* L);
int is_debug(lua_State* L);
int tagged_nodes(lua_State* L);
int child_nodes(lua_State* L);
int nodes_related_to(lua_State* L);
int mem(lua_State* L);

// The tag map that the module was opened with, which every function of the
// module carries.
constexpr auto tags = luaR::upvalue<const tag_map, 1>;

} // namespace utils

#endif
