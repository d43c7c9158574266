#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_ARGUMENTS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_ARGUMENTS_H

// Argument readers of the window's module functions. Several, for the
// globe's modules, read their one value from the last argument given, so
// that extra leading arguments are ignored; called with no argument at all
// they report the value as missing, never reading below their own frame.

#include <lua.hpp>

namespace Scriptable::detail {

// The stack index of the last argument: the top, or 1 (no value) when there
// is none.
int last_argument(lua_State* L);

// The last argument as a number, with the auxiliary library's check
// reported as argument #-1 ("number expected, got no value" when there is none).
lua_Number check_last_number(lua_State* L);

// The last argument as a boolean; anything else raises
// "<name>: expected boolean, got <type>".
bool check_last_boolean(lua_State* L, const char* name);

// An optional boolean argument: absent or nil mean true; any value but a
// boolean raises "bad boolean value?: expected boolean, got <type>".
bool optional_boolean(lua_State* L, int index);

} // namespace Scriptable::detail

#endif
