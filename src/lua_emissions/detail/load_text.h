#ifndef VRDN_LUA_EMISSIONS_DETAIL_LOAD_TEXT_H
#define VRDN_LUA_EMISSIONS_DETAIL_LOAD_TEXT_H

#include <lua.hpp>

namespace lua_emissions::detail {

// Loads the Lua source file at `path` as a chunk named "@path", as
// luaL_loadfile does (a first line starting with "#" is skipped, so line
// numbers stay right), but refuses a precompiled chunk: Lua does not verify
// bytecode. Only a regular file is read (os/read_file.h): a folder or a FIFO
// cannot be opened. Returns 0 with the chunk pushed, or a Lua status with the
// message pushed.
int load_text_file(lua_State* L, const char* path);

} // namespace lua_emissions::detail

#endif
