#ifndef VRDN_INTERPOLATION_SCALAR_CURVES_H
#define VRDN_INTERPOLATION_SCALAR_CURVES_H

#include "interpolation/interpolator.h"

#include <memory>
#include <string>

namespace Interpolation {

// The easings of the scalar curves: delta * g(x), each evaluated in the order
// its curve has always used, in double precision.
namespace easing {
// g(x) = x.
double linear(double delta, double x);
// g(x) = x * x.
double quad_in(double delta, double x);
// g(x) = -x * (x - 2).
double quad_out(double delta, double x);
// Quadratic in over the first half, quadratic out over the second.
double quad_in_out(double delta, double x);
// One full period of sin(2 * pi * x). pi is the rendering engine's
// single-precision constant, so at x = 1 the value is about 1.75e-7 * delta.
double sine(double delta, double x);
} // namespace easing

// A scalar curve: offset + delta * g(x), where offset is the start value and
// delta the end value minus the start value.
template <double (*ease)(double delta, double x)>
class Scalar final : public Interpolator {
public:
    Scalar(double delta, double offset) : delta(delta), offset(offset) {}
    double interpolate(double x) override { return ease(delta, x) + offset; }

private:
    const double delta;
    const double offset;
};

// With delta 0 and offset = the end value, Linear is the "constant" curve.
using Linear = Scalar<easing::linear>;
using QuadIn = Scalar<easing::quad_in>;
using QuadOut = Scalar<easing::quad_out>;
using QuadInOut = Scalar<easing::quad_in_out>;
// Delta is the amplitude around the start value.
using Sine = Scalar<easing::sine>;

// The scalar curve of that exact name from `from` to `to`: "linear",
// "constant", "quadin", "quadout", "quadinout" or "sine"; null for any other
// name.
std::shared_ptr<Interpolator> scalar_curve(const std::string& name, double from, double to);

} // namespace Interpolation

#endif
