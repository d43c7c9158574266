#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_POX_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_POX_H

#include "coro/wait_on.h"
#include "coro/waited_signals.h"
#include "scene/pox.h"

#include <string>

namespace Scriptable {

// A globe marker that scripts hold by handle: a waitable first, so that the
// handle is taken before the marker is built (a marker that fails to build
// still uses one up), then a marker of one mesh under the target node, set
// up on the globe: it faces away from the scene's origin, stands 6 units out
// along its own axis, and a size other than 1 (compared and applied as a
// float) multiplies its scale by (size, size, 0), flat along that axis. A
// size with which the marker would leave the world's bounds (world_bounds)
// is refused with "CreateMapThingCall: size overflows the world's bounds:
// <size>", a target node on which it would even at size 1 by the marker
// parts (Movable::Gizmo, Movable::Pox). While a task waits on it, the
// marker's signals wake the task as "pressed", "released", "entered", "left"
// and "moved"; events while no task waits are lost. Owned by the handle
// registry; when it goes, its entity goes and its node stays, empty.
class Pox : public Coro::Waitable, public Movable::Pox {
public:
    Pox(Movable::Manager& manager, Ogre::SceneManager& scene, std::string node_name, std::string prefix,
        std::string mesh, double size, std::string material);

    void on_wait() override;
    void cancel_wait() override;
    // {handle, name, target_node, x, y, z}: the marker node's name, the
    // target node's name and the marker node's position relative to it.
    void describe(lua_State* L, Coro::stackcheck& guard) override;

private:
    Coro::WaitedSignals waited;
};

} // namespace Scriptable

#endif
