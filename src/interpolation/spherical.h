#ifndef VRDN_INTERPOLATION_SPHERICAL_H
#define VRDN_INTERPOLATION_SPHERICAL_H

#include "interpolation/interpolator.h"

#include <OGRE/OgreVector.h>

namespace Interpolation {

// One Cartesian coordinate of a point travelling from one position to
// another with radius, polar angle (from +y) and azimuth (in the x-z plane,
// from +x towards +z) interpolated separately, so a node moved with three
// such curves keeps its distance from the centre instead of cutting through.
// The azimuth turns the shorter way round the y axis. Angles and the radius
// are computed in single precision, as the engine's vectors are.
class Spherical final : public Interpolator {
public:
    Spherical(const Ogre::Vector3& from, const Ogre::Vector3& to, axes axis);
    // The coordinate named by the axis; -1.0 for any axis but 0, 1 and 2.
    double interpolate(double x) override;

private:
    axes axis;
    double radius_delta;
    double radius_start;
    float azimuth_delta;
    float azimuth_start;
    float polar_delta;
    float polar_start;
};

} // namespace Interpolation

#endif
