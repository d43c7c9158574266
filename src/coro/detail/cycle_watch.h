#ifndef VRDN_CORO_DETAIL_CYCLE_WATCH_H
#define VRDN_CORO_DETAIL_CYCLE_WATCH_H

#include <lua.hpp>

namespace Coro {

class SmallBlocks;

// Tells `blocks`, the allocator of `L`, of the end of every collection cycle
// of `L`, full collections included. It watches through an object that
// nothing holds, with a finaliser: Lua runs the finalisers of a cycle in its
// last step, after the sweep has dropped the cycle's garbage, and the
// finaliser makes the object that the next cycle finds.
void watch_cycles(lua_State* L, SmallBlocks& blocks);

} // namespace Coro

#endif
