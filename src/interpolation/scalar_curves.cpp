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
    return -delta * x * (x - 2.0);
}

double quad_in_out(double delta, double x)
{
    const double u = 2.0 * x;
    if (u < 1.0)
        return 0.5 * delta * u * u;
    const double w = u - 1.0;
    return -0.5 * delta * ((w - 2.0) * w - 1.0);
}

double sine(double delta, double x)
{
    const double pi = static_cast<double>(Ogre::Math::PI);
    return delta * std::sin(2.0 * x * pi);
}

} // namespace Interpolation::easing
