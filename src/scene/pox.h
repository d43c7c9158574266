#ifndef VRDN_SCENE_POX_H
#define VRDN_SCENE_POX_H

#include "scene/gizmo.h"

namespace Movable {

// A marker made of one mesh entity, named "<prefix>_<marker number>". The
// entity's user value points to the marker, which is how picking finds it.
class Pox : public Gizmo {
public:
    // Makes the marker's node (see Gizmo), then the entity of `mesh` with
    // `material` (the mesh's own when empty) on it. A mesh that no resource
    // location holds throws std::runtime_error "Pox: Mesh does not exist:
    // <mesh>"; the marker's node then stays, empty. So it does when the
    // entity would leave the world's bounds on it ("Pox: <entity> on <node>
    // overflows the world's bounds: <coordinate>", placement::attach).
    Pox(Manager& manager, Ogre::SceneManager& scene, std::string node_name, std::string prefix, std::string mesh,
        std::string material);

    const std::string entity_name;
};

} // namespace Movable

#endif
