#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MOVABLE_UPVALUES_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MOVABLE_UPVALUES_H

#include "frontend/scriptable/window/detail/bound_module.h"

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

constexpr auto scene = detail::upvalue<Ogre::SceneManager, 1>;
// The registry of the handles that scripts hold, markers among them.
constexpr auto handles = detail::upvalue<Coro::WaitOnCall, 2>;
constexpr auto markers = detail::upvalue<Movable::Manager, 3>;

} // namespace Scriptable::movable_upvalues

#endif
