#ifndef VRDN_INTERPOLATION_INTERPOLATOR_H
#define VRDN_INTERPOLATION_INTERPOLATOR_H

#include <cstdint>

namespace Interpolation {

// An easing curve: turns the elapsed fraction of an animation (0 at its
// start, exactly 1 when it is finalised) into the value its controller
// writes. No curve clamps the fraction.
class Interpolator {
public:
    virtual ~Interpolator() = default;
    virtual double interpolate(double x) = 0;
};

// The coordinate a spherical curve or a position controller works on.
// Values outside 0..2 are allowed: the callers warn about them or, for the
// spherical curve, give -1.0.
enum axes : std::int32_t { x_axis = 0, y_axis = 1, z_axis = 2 };

} // namespace Interpolation

#endif
