#include "module_search.h"

namespace Coro {

// The archive is not read yet: the searcher finds nothing.
int load_from_zip(lua_State* L)
{
    luaL_checkstring(L, 1);
    lua_pushliteral(L, "");
    return 1;
}

} // namespace Coro
