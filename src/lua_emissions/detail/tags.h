#ifndef VRDN_LUA_EMISSIONS_DETAIL_TAGS_H
#define VRDN_LUA_EMISSIONS_DETAIL_TAGS_H

#include "emissions/records/item.h"

#include <lua.hpp>

namespace lua_emissions::detail {

// Pushes the tags of one namespace as a table keyed by the rest of their
// names (after "<ns>_"), or every tag by its full name when `ns` is null.
void push_tag_table(lua_State* L, const emissions::tag_map& tags, const char* ns);

// Pushes the value of the tag "<ns>_<name>", or 0 when there is none.
void push_tag_value(lua_State* L, const emissions::tag_map& tags, const char* ns, const char* name);

// Whether argument `index` is present and not nil.
inline bool given(lua_State* L, int index)
{
    return lua_type(L, index) > LUA_TNIL;
}

} // namespace lua_emissions::detail

#endif
