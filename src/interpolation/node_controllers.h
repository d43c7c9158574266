#ifndef VRDN_INTERPOLATION_NODE_CONTROLLERS_H
#define VRDN_INTERPOLATION_NODE_CONTROLLERS_H

#include "interpolation/controller.h"

namespace Ogre {
class SceneNode;
}

namespace Interpolation {

// Moves a scene node along one axis of its parent's space: each step sets
// that one component of its position and leaves the other two as they are
// at that moment, so controllers of different axes of one node, and other
// callers moving it, do not disturb one another. A step that would take
// anything under the node out of the world's bounds (world_bounds) throws
// ("position overflows the world's bounds: <value>"), which ends the
// animation. The node is not owned; the scene keeps it for as long as the
// animation runs.
class AxisController final : public Controller {
public:
    AxisController(Ogre::SceneNode* node, axes axis, double duration, double start);
    void effector(double value) override;

private:
    Ogre::SceneNode* node;
    axes axis;
};

// Turns a scene node: each step sets its orientation relative to its parent
// to the answer of the animation's `Orientation` curve, which the step has
// just computed. Under any other curve there is no orientation to set and
// the node is left alone. The node is not owned.
class OrientationController final : public Controller {
public:
    OrientationController(Ogre::SceneNode* node, double duration, double start);
    void effector(double value) override;

private:
    Ogre::SceneNode* node;
};

} // namespace Interpolation

#endif
