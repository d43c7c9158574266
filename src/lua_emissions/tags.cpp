/*
 * Pushes emission tags from the ordered tag_map into Lua. The result is either a table of every
 * tag, or a table of one namespace's tags with the prefix removed, or one namespaced tag's current
 * value.
 */
#include "lua_emissions/detail/tags.h"

#include "luaR/lua_params.h"

#include <string>
#include <string_view>

namespace lua_emissions::detail {

void push_tag_table(lua_State* L, const emissions::tag_map& tags, const std::optional<std::string>& ns)
{
    lua_newtable(L);
    if (!ns) {
        for (const auto& [name, tag] : tags) {
            lua_pushinteger(L, tag.current());
            luaR::set_field(L, -2, name);
        }
        return;
    }
    // In the ordered map, lower_bound gives the first key that could carry the prefix, and every
    // such key follows in one run.
    const std::string prefix = *ns + "_";
    // Only tags that begin with the whole prefix: "N_a" for "N", not "N" or "Nx_a".
    for (auto it = tags.lower_bound(prefix); it != tags.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it) {
        lua_pushinteger(L, it->second.current());
        luaR::set_field(L, -2, std::string_view(it->first).substr(prefix.size()));
    }
}

void push_tag_value(lua_State* L, const emissions::tag_map& tags, const std::string& ns, const std::string& name)
{
    const auto found = tags.find(ns + "_" + name);
    // A tag missing from the map reads as 0, not nil.
    lua_pushinteger(L, found == tags.end() ? 0 : found->second.current());
}

std::optional<std::string> optional_string(lua_State* L, int index)
{
    // When `given` reports no argument the result is nullopt; any other value is left to
    // checked_string.
    if (!given(L, index))
        return std::nullopt;
    return luaR::checked_string(L, index);
}

} // namespace lua_emissions::detail
