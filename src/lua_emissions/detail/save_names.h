#ifndef VRDN_LUA_EMISSIONS_DETAIL_SAVE_NAMES_H
#define VRDN_LUA_EMISSIONS_DETAIL_SAVE_NAMES_H

// How the saved-game functions turn a script's name into a path.

#include <lua.hpp>

#include <boost/filesystem/path.hpp>

#include <string>

namespace lua_emissions::detail {

// The extension of saved games, compared exactly.
inline constexpr const char save_extension[] = ".vrsav";

// The save folder: upvalue 1 of the running function.
boost::filesystem::path save_folder(lua_State* L);

// The name at argument `arg` (Lua's string check), refused with a Lua error
// unless it is one plain file name, of at most NAME_MAX bytes.
std::string checked_save_name(lua_State* L, int arg);

// The part of the file name from its last "." on; empty without a ".".
std::string save_extension_of(const boost::filesystem::path& file);

// Raises "Unknown save type: <extension>" unless the extension is ".vrsav".
void check_save_type(lua_State* L, const boost::filesystem::path& file);

} // namespace lua_emissions::detail

#endif
