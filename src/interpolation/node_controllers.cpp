#include "interpolation/node_controllers.h"

#include "interpolation/orientation.h"
#include "scene/world_bounds.h"

#include <OGRE/OgreSceneNode.h>

namespace Interpolation {

AxisController::AxisController(Ogre::SceneNode* node, axes axis, double duration, double start)
    : Controller(duration, start), node(node), axis(axis)
{
}

void AxisController::effector(double value)
{
    // The builders give only the three axes; any other changes nothing.
    if (axis < x_axis || axis > z_axis)
        return;
    // Set, not translated by the difference: the difference of two far
    // places on either side of the origin may not be a float.
    Ogre::Vector3 target = node->getPosition();
    target[axis] = static_cast<Ogre::Real>(value);
    world_bounds::check(*node, target, node->getScale(), {"position", value});
    node->setPosition(target);
}

OrientationController::OrientationController(Ogre::SceneNode* node, double duration, double start)
    : Controller(duration, start), node(node)
{
}

void OrientationController::effector(double)
{
    if (const auto* curve = dynamic_cast<const Orientation*>(interpolator.get()))
        node->setOrientation(curve->get_result());
}

} // namespace Interpolation
