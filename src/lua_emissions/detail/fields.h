#ifndef VRDN_LUA_EMISSIONS_DETAIL_FIELDS_H
#define VRDN_LUA_EMISSIONS_DETAIL_FIELDS_H

// Strict readers of one field of a definition table. Each pushes the field,
// tests its Lua type exactly (no conversion between numbers and strings),
// raising "<name>: expected <type>, got <type>" otherwise, converts it and
// pops it again. `table` is any stack index. Also the two list and word
// readers that requirements and effects share.

#include "luaR/lua_number.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/malformed_object.h"

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace lua_emissions::detail {

// A stack index that stays valid while values are pushed above it.
inline int absolute(lua_State* L, int index)
{
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// A number truncated toward zero to a signed 32-bit integer (wrapping).
inline int to_int32(lua_Number value)
{
    return static_cast<std::int32_t>(luaR::to_uint32(value));
}

inline lua_Number number_field(lua_State* L, int table, const char* key, const char* name)
{
    lua_getfield(L, table, key);
    luaR::check_type(L, -1, LUA_TNUMBER, name);
    const lua_Number value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

inline std::string string_field(lua_State* L, int table, const char* key, const char* name)
{
    lua_getfield(L, table, key);
    luaR::check_type(L, -1, LUA_TSTRING, name);
    std::string value = luaR::string_at(L, -1);
    lua_pop(L, 1);
    return value;
}

inline bool boolean_field(lua_State* L, int table, const char* key, const char* name)
{
    lua_getfield(L, table, key);
    luaR::check_type(L, -1, LUA_TBOOLEAN, name);
    const bool value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return value;
}

// Pushes element i of the table at `table` without metamethods.
inline void push_element(lua_State* L, int table, int i)
{
    lua_rawgeti(L, table, i);
}

// The word in the field `key`, turned into a function by `lookup`; a word
// that names nothing throws malformed_object(kind, word).
template <class Lookup>
auto as_word(lua_State* L, int table, const char* key, const char* name, const char* kind, Lookup lookup)
{
    const std::string word = string_field(L, table, key, name);
    auto function = lookup(word);
    if (!function)
        throw malformed_object(kind, word);
    return function;
}

// The list at `index` (a table, else the error names `name`): elements
// 1, 2, ... up to the first nil, each read by `read` from the top of the
// stack. The stack is as before.
template <class Read>
auto read_list(lua_State* L, int index, const char* name, Read read)
{
    luaR::check_type(L, index, LUA_TTABLE, name);
    const int list = absolute(L, index);
    std::vector<decltype(read(L, -1))> result;
    for (int i = 1;; ++i) {
        push_element(L, list, i);
        if (lua_isnil(L, -1))
            break;
        result.push_back(read(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return result;
}

} // namespace lua_emissions::detail

#endif
