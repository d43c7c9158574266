#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_CREATE_GIZMO_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_CREATE_GIZMO_H

#include "frontend/scriptable/handle_call.h"

namespace Movable {
class Manager;
}

namespace Scriptable {

// "create_gizmo": puts a globe marker (Scriptable::Pox, its entity named
// "pox_marker_<marker number>") on a scene node and answers its handle at
// once. The one argument is a table {sm, type, mesh, node, size, material}:
// the scene manager's name, the kind ("pox", the only one), the mesh, the
// target node, the scale factor and the material. The fields are all read
// first, then checked in that order (type, mesh, node and material must not
// be empty, size must be above 0), then the scene manager is looked up, then
// the kind; each failure ends the calling task with its message
// ("CreateMapThingCall: ..."), a reader's "expected string" or "expected
// number", or the rendering engine's not-found error, and uses up no handle.
// A node or mesh that does not exist fails while the marker is built, after
// it has taken its handles.
class CreateGizmoCall : public HandleCall {
public:
    CreateGizmoCall(Coro::WaitOnCall& waitables, Movable::Manager& markers);
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override;

private:
    Movable::Manager& markers;
};

} // namespace Scriptable

#endif
