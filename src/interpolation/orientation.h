#ifndef VRDN_INTERPOLATION_ORIENTATION_H
#define VRDN_INTERPOLATION_ORIENTATION_H

#include "interpolation/interpolator.h"

#include <OGRE/OgreQuaternion.h>

namespace Interpolation {

// A turn between two orientations along the shortest path. `interpolate`
// leaves its answer in `result` (the orientation controller reads it there)
// and returns 0.0.
class Orientation final : public Interpolator {
public:
    Orientation(const Ogre::Quaternion& from, const Ogre::Quaternion& to);
    double interpolate(double x) override;

    const Ogre::Quaternion& get_result() const { return result; }

private:
    Ogre::Quaternion from_orientation;
    Ogre::Quaternion to_orientation;
    Ogre::Quaternion result = Ogre::Quaternion::IDENTITY;
};

} // namespace Interpolation

#endif
