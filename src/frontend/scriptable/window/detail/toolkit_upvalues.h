#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_TOOLKIT_UPVALUES_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_TOOLKIT_UPVALUES_H

#include "luaR/bound_module.h"

namespace Coro {
class WaitOnCall;
}

namespace Interpolation {
class Manager;
}

namespace Toolkit {
class Manager;
}

// The engine objects that every function of the `toolkit` module carries, in
// the order luaopen_toolkit binds them.
namespace Scriptable::toolkit_upvalues {

// The registry of the handles that scripts hold.
constexpr auto handles = luaR::upvalue<Coro::WaitOnCall, 1>;
constexpr auto interface_manager = luaR::upvalue<Toolkit::Manager, 2>;
constexpr auto animations = luaR::upvalue<Interpolation::Manager, 3>;

} // namespace Scriptable::toolkit_upvalues

#endif
