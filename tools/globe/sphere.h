#ifndef VRDN_TOOLS_GLOBE_SPHERE_H
#define VRDN_TOOLS_GLOBE_SPHERE_H

// Points of the globe. A point at latitude lat and longitude lon (degrees)
// lies in the direction (cos lat sin lon, sin lat, cos lat cos lon): the
// north pole is +y and longitude 0 faces +z. The maps are equirectangular:
// u = (lon + 180) / 360 from west to east, v = (90 - lat) / 180 from north
// to south.

#include <cmath>

namespace globe_tool {

struct point {
    double x, y, z;
};

constexpr double pi = 3.14159265358979323846;

inline double radians(double degrees)
{
    return degrees * pi / 180.0;
}

inline point direction(double lat, double lon)
{
    const double phi = radians(lat);
    const double lambda = radians(lon);
    return {std::cos(phi) * std::sin(lambda), std::sin(phi), std::cos(phi) * std::cos(lambda)};
}

inline double dot(const point& a, const point& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline point scaled(const point& p, double factor)
{
    return {p.x * factor, p.y * factor, p.z * factor};
}

// Latitude and longitude (degrees) of the map position (u, v).
inline double latitude_at(double v)
{
    return 90.0 - 180.0 * v;
}

inline double longitude_at(double u)
{
    return 360.0 * u - 180.0;
}

} // namespace globe_tool

#endif
