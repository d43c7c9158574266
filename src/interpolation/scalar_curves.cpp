/*
 * Holds the easing formulas and a name table that builds each scalar curve from a start and end
 * value, turning them into the curve's delta and offset.
 */
#include "interpolation/scalar_curves.h"

#include <OGRE/OgreMath.h>

#include <cmath>

namespace Interpolation::easing {

double linear(double delta, double x)
{
    return delta * x;
}

double quad_in(double delta, double x)
{
    return delta * x * x;
}

double quad_out(double delta, double x)
{
    // Example: delta 10 at x = 0.5 gives -10 * 0.5 * -1.5 = 7.5, ahead of linear's 5.
    return -delta * x * (x - 2.0);
}

double quad_in_out(double delta, double x)
{
    const double u = 2.0 * x;
    if (u < 1.0)
        return 0.5 * delta * u * u;
    const double w = u - 1.0;
    // Second half: at u = 1.5, w = 0.5 gives -0.5 * delta * (-1.5 * 0.5 - 1) = 0.875 * delta; at u
    // = 2 it reaches delta.
    return -0.5 * delta * ((w - 2.0) * w - 1.0);
}

double sine(double delta, double x)
{
    const double pi = static_cast<double>(Ogre::Math::PI);
    return delta * std::sin(2.0 * x * pi);
}

} // namespace Interpolation::easing

namespace Interpolation {

namespace {

template <class Curve>
std::shared_ptr<Interpolator> make(double from, double to)
{
    // Curves take (delta, offset): from 2 to 5 becomes delta 3, offset 2.
    return std::make_shared<Curve>(to - from, from);
}

std::shared_ptr<Interpolator> make_constant(double, double to)
{
    return std::make_shared<Linear>(0.0, to);
}

struct named_curve {
    const char* name;
    std::shared_ptr<Interpolator> (*make)(double from, double to);
};

const named_curve scalar_curves[] = {
    {"linear", &make<Linear>},   {"constant", &make_constant},    {"quadin", &make<QuadIn>},
    {"quadout", &make<QuadOut>}, {"quadinout", &make<QuadInOut>}, {"sine", &make<Sine>},
};

} // namespace

std::shared_ptr<Interpolator> scalar_curve(const std::string& name, double from, double to)
{
    // Exact, case-sensitive comparison in table order; the first match is built.
    for (const named_curve& curve : scalar_curves)
        if (name == curve.name)
            return curve.make(from, to);
    return nullptr;
}

} // namespace Interpolation
