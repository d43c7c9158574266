#include "lua_emissions/detail/tags.h"

#include <string>

namespace lua_emissions::detail {

void push_tag_table(lua_State* L, const emissions::tag_map& tags, const char* ns)
{
    lua_newtable(L);
    if (!ns) {
        for (const auto& [name, tag] : tags) {
            lua_pushinteger(L, tag.current());
            lua_setfield(L, -2, name.c_str());
        }
        return;
    }
    const std::string prefix = std::string(ns) + "_";
    // Only tags that begin with the whole prefix: "N_a" for "N", not "N" or "Nx_a".
    for (auto it = tags.lower_bound(prefix); it != tags.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it) {
        lua_pushinteger(L, it->second.current());
        lua_setfield(L, -2, it->first.c_str() + prefix.size());
    }
}

void push_tag_value(lua_State* L, const emissions::tag_map& tags, const char* ns, const char* name)
{
    const auto found = tags.find(std::string(ns) + "_" + name);
    lua_pushinteger(L, found == tags.end() ? 0 : found->second.current());
}

} // namespace lua_emissions::detail
