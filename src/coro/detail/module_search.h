#ifndef VRDN_CORO_DETAIL_MODULE_SEARCH_H
#define VRDN_CORO_DETAIL_MODULE_SEARCH_H

#include <lua.hpp>

namespace Coro {

// The third module searcher: chunks stored in the archive "modules.zip" of
// the package data folder. Returns the loaded chunk, or a string saying why
// the module is not there. Registered through luaR::boundary.
int load_from_zip(lua_State* L);

} // namespace Coro

#endif
