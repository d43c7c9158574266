/*
 * Slerps between two fixed orientations and keeps the quaternion in `result` for the orientation
 * controller; the returned number carries nothing.
 */
#include "interpolation/orientation.h"

namespace Interpolation {

Orientation::Orientation(const Ogre::Quaternion& from, const Ogre::Quaternion& to)
    : from_orientation(from), to_orientation(to)
{
}

double Orientation::interpolate(double x)
{
    result = Ogre::Quaternion::Slerp(static_cast<float>(x), from_orientation, to_orientation, true);
    return 0.0;
}

} // namespace Interpolation
