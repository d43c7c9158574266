#include "interpolation/node_controllers.h"

#include "interpolation/orientation.h"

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
    const Ogre::Vector3 position = node->getPosition();
    Ogre::Vector3 target = position;
    target[axis] = static_cast<Ogre::Real>(value);
    node->translate(target - position, Ogre::Node::TS_PARENT);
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
