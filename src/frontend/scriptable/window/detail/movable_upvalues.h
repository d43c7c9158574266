#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MOVABLE_UPVALUES_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MOVABLE_UPVALUES_H

#include "luaR/bound_module.h"

namespace Coro {
class WaitOnCall;
}

namespace Movable {
class Manager;
}

namespace Ogre {
class SceneManager;
}

// The engine objects that every function of the `movable` module carries, in
// the order luaopen_movable binds them.
namespace Scriptable::movable_upvalues {

constexpr auto scene = luaR::upvalue<Ogre::SceneManager, 1>;
// The registry of the handles that scripts hold, markers among them.
constexpr auto handles = luaR::upvalue<Coro::WaitOnCall, 2>;
constexpr auto markers = luaR::upvalue<Movable::Manager, 3>;

} // namespace Scriptable::movable_upvalues

#endif
