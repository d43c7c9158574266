#include "interpolation/spherical.h"

#include <OGRE/OgreMath.h>

#include <cmath>

namespace Interpolation {

namespace {

struct Polar {
    float radius;
    float polar;
    float azimuth;
};

// The polar form of a point. A point at the origin has no direction: it is
// taken to lie on the -y axis (what the engine's arc cosine gives for the
// undefined ratio), so the path out of or into the origin stays finite.
Polar to_polar(const Ogre::Vector3& point)
{
    const float radius = point.length();
    const float polar =
        radius > 0.0f ? Ogre::Math::ACos(point.y / radius).valueRadians() : Ogre::Math::PI;
    return {radius, polar, std::atan2(point.z, point.x)};
}

} // namespace

Spherical::Spherical(const Ogre::Vector3& from, const Ogre::Vector3& to, axes axis)
    : axis(axis)
{
    const Polar start = to_polar(from);
    const Polar end = to_polar(to);
    radius_start = start.radius;
    azimuth_start = start.azimuth;
    polar_start = start.polar;

    float turn = end.azimuth - start.azimuth;
    if (turn > Ogre::Math::PI)
        turn -= Ogre::Math::TWO_PI;
    if (turn < -Ogre::Math::PI)
        turn += Ogre::Math::TWO_PI;
    azimuth_delta = turn;
    radius_delta = static_cast<double>(end.radius) - static_cast<double>(start.radius);
    polar_delta = end.polar - start.polar;
}

double Spherical::interpolate(double x)
{
    const double r = radius_delta * x + radius_start;
    const float xf = static_cast<float>(x);
    const float a = azimuth_delta * xf + azimuth_start;
    const float p = polar_delta * xf + polar_start;
    switch (axis) {
    case x_axis:
        return r * std::cos(a) * std::sin(p);
    case y_axis:
        return r * std::cos(p);
    case z_axis:
        return r * std::sin(a) * std::sin(p);
    }
    return -1.0;
}

} // namespace Interpolation
