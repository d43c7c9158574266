#ifndef VRDN_LUA_EMISSIONS_DETAIL_TAGS_H
#define VRDN_LUA_EMISSIONS_DETAIL_TAGS_H

#include "emissions/records/item.h"

#include <lua.hpp>

#include <optional>
#include <string>

namespace lua_emissions::detail {

// Pushes the tags of one namespace as a table keyed by the rest of their
// names (after "<ns>_"), or every tag by its full name when there is no `ns`.
void push_tag_table(lua_State* L, const emissions::tag_map& tags, const std::optional<std::string>& ns);

// Pushes the value of the tag "<ns>_<name>", or 0 when there is none.
void push_tag_value(lua_State* L, const emissions::tag_map& tags, const std::string& ns, const std::string& name);

// Whether argument `index` is present and not nil.
inline bool given(lua_State* L, int index)
{
    return lua_type(L, index) > LUA_TNIL;
}

// Argument `index` as a string, all its bytes, or none when it is absent or
// nil.
std::optional<std::string> optional_string(lua_State* L, int index);

} // namespace lua_emissions::detail

#endif
