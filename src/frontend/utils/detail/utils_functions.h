#ifndef VRDN_FRONTEND_UTILS_DETAIL_UTILS_FUNCTIONS_H
#define VRDN_FRONTEND_UTILS_DETAIL_UTILS_FUNCTIONS_H

#include <map>
#include <string>

struct lua_State;

// The functions of the `utils` module, each as Lua calls it (through the
// Lua boundary).
namespace utils {

using tag_map = std::multimap<std::string, std::string>;

// "debug", "info" and "warning": one C function whose closures carry their
// level as upvalue 1; only level 0 and below write.
int log_line(lua_State* L);
int set_debug(lua_State* L);
int is_debug(lua_State* L);
int tagged_nodes(lua_State* L);
int child_nodes(lua_State* L);
int nodes_related_to(lua_State* L);
int mem(lua_State* L);

// The tag map that the module was opened with.
const tag_map& registered_tags(lua_State* L);

} // namespace utils

#endif
