#ifndef VRDN_LUAR_LUA_PARAMS_H
#define VRDN_LUAR_LUA_PARAMS_H

#include "luaR/boundary.h"

#include <lua.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace luaR {

// Reads one element (key: a position) or field (key: a name) of the table at
// stack index `index` as a value of type T, checking its Lua type strictly.
// An absent value gives the type's empty value; a value of another type
// throws std::runtime_error ("expected string", "expected number",
// "expected table"). The stack is as before, also when it throws.
template <class T, class Key>
T get_parameter(lua_State* L, int index, Key key);

// Text: a Lua string only, with all its bytes (a name that holds a NUL names
// nothing that its part before the NUL names). No reader gives a C string,
// which would end at a NUL.
template <>
std::string get_parameter<std::string, int>(lua_State* L, int index, int key);
template <>
std::string get_parameter<std::string, const char*>(lua_State* L, int index, const char* key);
// A boolean only; anything else, absent or not, reads as false.
template <>
bool get_parameter<bool, const char*>(lua_State* L, int index, const char* key);
// A Lua number only, the fraction dropped, modulo 2^32 (-1 reads as 4294967295).
template <>
unsigned get_parameter<unsigned, const char*>(lua_State* L, int index, const char* key);
// A Lua number only.
template <>
double get_parameter<double, const char*>(lua_State* L, int index, const char* key);
// A table of numbers 1..#t (a nil element reads as 0); absent is an error too.
template <>
std::vector<double> get_parameter<std::vector<double>, const char*>(lua_State* L, int index, const char* key);

// Numbered pairs: a table whose keys read as numbers and whose values are
// tables {text, number}. The key is taken as unsigned 32-bit (the fraction
// dropped); of two keys that read as the same number the first one met wins.
using numbered_pairs = std::map<unsigned, std::pair<std::string, double>>;
template <>
numbered_pairs get_parameter<numbered_pairs, const char*>(lua_State* L, int index, const char* key);

// A string argument (or a number, as its text), checked as
// luaL_checklstring checks it, with all its bytes: a name that holds a NUL
// names nothing the engine knows, where its part before the NUL might.
std::string checked_string(lua_State* L, int index);

// The same for an optional argument: `fallback` where it is absent or nil,
// as luaL_optlstring reads it.
std::string optional_string(lua_State* L, int index, std::string_view fallback);

// The text of the string or number at `index`, all its bytes (a number is
// turned into its text in place, as lua_tolstring does); empty for any
// other value. For a message the engine logs or a name it has checked.
std::string string_at(lua_State* L, int index);

// Pushes `text` with all its bytes, the counterpart of checked_string: a
// name a script gave comes back as it was given.
inline void push_string(lua_State* L, std::string_view text)
{
    lua_pushlstring(L, text.data(), text.size());
}

// Sets field `key` of the table at `index`, key and all its bytes, to the
// value on top of the stack, which is popped (lua_setfield, whose C-string
// key would end at a NUL).
void set_field(lua_State* L, int index, std::string_view key);

// The argument check of engine functions that Lua calls: returns `type` when
// the value at `index` has it, otherwise raises the Lua error
// "<name>: expected <type>, got <actual type>".
int check_type(lua_State* L, int index, int type, const char* name);

// A number bound for the scene library (core/checked_numbers.h): the value
// itself when it is finite as a float, otherwise the Lua error
// "<subject> is not a finite number: <value>".
double finite(lua_State* L, double value, const char* subject);
// A field of view in degrees likewise, from 0 to below 180; otherwise the Lua
// error "<subject> is outside [0, 180): <value>".
double field_of_view(lua_State* L, double degrees, const char* subject);

// A time in seconds (core/checked_numbers.h): the value itself unless it is
// NaN, which raises the Lua error "<subject> is not a number: nan".
double seconds(lua_State* L, double value, const char* subject);

} // namespace luaR

#endif
