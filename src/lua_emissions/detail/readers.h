#ifndef VRDN_LUA_EMISSIONS_DETAIL_READERS_H
#define VRDN_LUA_EMISSIONS_DETAIL_READERS_H

// The private readers of the policies file's definitions. Each reads the
// value at a stack index (callers pass the top), leaves the stack as it found
// it, raises a Lua error for a value of the wrong Lua type and throws
// malformed_object for a word or name that means nothing.

#include "emissions/records/globe.h"
#include "emissions/records/region.h"
#include "emissions/turn/card.h"
#include "emissions/turn/rule_functions.h"

#include <lua.hpp>

#include <vector>

namespace lua_emissions::detail {

using region_function = double (emissions::region::*)() const;
using globe_function = double (emissions::globe::*)() const;

// The field "attr" as one of the stored attributes of the record.
template <class Record>
double Record::*as_attr(lua_State* L, int index);
// The field "attr" as a derived quantity of a region; null for any other name.
region_function as_dattr(lua_State* L, int index);
// The derived quantity of the globe called `name`; null for any other name.
globe_function globe_quantity(const std::string& name);

// The entries of the tag table at `table` (string keys, number values,
// else the error names "tag[?]") into `tags`: perm = the value truncated
// toward zero, no temp.
void read_tags(lua_State* L, int table, emissions::tag_map& tags);

std::vector<emissions::requirement> as_requirement_vector(lua_State* L, int index);
std::vector<emissions::effect> as_effect_vector(lua_State* L, int index);

} // namespace lua_emissions::detail

#endif
