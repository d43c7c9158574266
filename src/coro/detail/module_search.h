#ifndef VRDN_CORO_DETAIL_MODULE_SEARCH_H
#define VRDN_CORO_DETAIL_MODULE_SEARCH_H

#include <lua.hpp>

#include <string>

namespace Coro {

// The third module searcher: chunks stored in the archive "modules.zip" of
// the package data folder. Returns the loaded chunk, or a string saying why
// the module is not there. Registered through luaR::boundary.
int load_from_zip(lua_State* L);

// Pushes the module's chunk from that archive, or the reason why there is
// none. The archive is opened afresh for every search and closed again.
void search_archive(lua_State* L, const std::string& module, const std::string& archive);

} // namespace Coro

#endif
