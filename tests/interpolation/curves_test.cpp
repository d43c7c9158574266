// The easing curves: the scalar curves by name, the names the manager
// refuses, the spherical path and the orientation turn.

#include "interpolation/manager.h"
#include "interpolation/orientation.h"
#include "interpolation/spherical.h"

#include <OGRE/OgreMath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// One named curve from `from` to `to`, evaluated at x in [0, 1], with the value it is expected to
// give.
struct CurveCase {
    const char* name;
    double from;
    double to;
    double x;
    double value;
};

const CurveCase curve_cases[] = {
    {"linear", 10, 20, 0.0, 10},   {"linear", 10, 20, 0.5, 15},    {"linear", 10, 20, 1.0, 20},
    {"constant", 10, 20, 0.0, 20}, {"constant", 10, 20, 0.5, 20},  {"constant", 10, 20, 1.0, 20},
    {"quadin", 0, 1, 0.5, 0.25},   {"quadin", 0, 1, 1.0, 1},       {"quadout", 0, 1, 0.5, 0.75},
    {"quadout", 0, 1, 1.0, 1},     {"quadinout", 0, 1, 0.25, 0.125}, {"quadinout", 0, 1, 0.5, 0.5},
    {"quadinout", 0, 1, 0.75, 0.875}, {"quadinout", 0, 1, 1.0, 1}, {"sine", 0, 1, 0.0, 0},
    {"sine", 0, 1, 0.25, 1},       {"sine", 0, 1, 0.5, 0},         {"sine", 0, 1, 0.75, -1},
    {"quadin", 4, 2, 0.5, 3.5},    {"sine", 5, 7, 0.25, 7},
};

TEST(Curves, ScalarValuesByName)
{
    for (const CurveCase& c : curve_cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x));
        // A tolerance of 1e-6 absorbs the rounding of the curve arithmetic.
        EXPECT_NEAR(Interpolation::Manager::create_interpolator(c.name, c.from, c.to)->interpolate(c.x), c.value,
                    1e-6);
    }
}

// At x = 1 the sine gives sin(2π) with π held as a float. That float is about 8.74e-8 above π, so
// the result is about 2 · 8.74e-8 ≈ 1.75e-7 rather than 0.
TEST(Curves, SineEndsOffTheStartBecausePiIsSinglePrecision)
{
    const double end = Interpolation::Manager::create_interpolator("sine", 0, 1)->interpolate(1.0);
    EXPECT_NEAR(end, 1.75e-7, 0.01e-7);
    EXPECT_NE(end, 0.0);
}

TEST(Curves, UnknownNamesThrow)
{
    // Names are matched case-sensitively, which is why "Linear" is refused. The spherical and
    // orientation curves are not made by name.
    for (const char* name : {"Linear", "spherical", "orientation", ""}) {
        SCOPED_TRACE(name);
        try {
            Interpolation::Manager::create_interpolator(name, 0, 1);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // The message is the fixed prefix followed by the refused name, which may be empty.
            EXPECT_EQ(std::string(error.what()),
                      std::string("Interpolation::Manager::create_interpolator: invalid interpolator name: ") + name);
        }
    }
}

// The axis picks which coordinate of the point on the arc is returned. Halfway between (0,0,100)
// and (100,0,0), the point is at 45 degrees, so x = 100cos45, z = 100sin45 and y = 0.
TEST(Curves, SphericalQuarterOrbitStaysOnTheSphere)
{
    const Ogre::Vector3 from(0, 0, 100), to(100, 0, 0);
    Interpolation::Spherical x(from, to, Interpolation::x_axis);
    Interpolation::Spherical y(from, to, Interpolation::y_axis);
    Interpolation::Spherical z(from, to, Interpolation::z_axis);
    EXPECT_NEAR(x.interpolate(0.5), 100.0 * std::cos(M_PI / 4), 1e-3);
    EXPECT_NEAR(z.interpolate(0.5), 100.0 * std::sin(M_PI / 4), 1e-3);
    EXPECT_NEAR(y.interpolate(0.5), 0.0, 1e-3);
    // The ends reproduce the points up to single-precision rounding.
    EXPECT_NEAR(x.interpolate(0.0), 0.0, 1e-3);
    EXPECT_NEAR(z.interpolate(0.0), 100.0, 1e-3);
    EXPECT_NEAR(x.interpolate(1.0), 100.0, 1e-3);
    EXPECT_NEAR(z.interpolate(1.0), 0.0, 1e-3);
}

// The points lie at 170 and -170 degrees. The short arc of 20 degrees crosses 180, while the long
// arc of 340 degrees would pass through 0.
TEST(Curves, SphericalTurnsTheShortWayAcrossTheRearAxis)
{
    const double a = 170.0 * M_PI / 180.0;
    const Ogre::Vector3 from(100 * std::cos(a), 0, 100 * std::sin(a));
    const Ogre::Vector3 to(100 * std::cos(-a), 0, 100 * std::sin(-a));
    Interpolation::Spherical x(from, to, Interpolation::x_axis);
    Interpolation::Spherical z(from, to, Interpolation::z_axis);
    // Midway the point is at 180 degrees, not at 0.
    EXPECT_NEAR(x.interpolate(0.5), -100.0, 1e-3);
    EXPECT_NEAR(z.interpolate(0.5), 0.0, 1e-3);
    // A quarter of the way it has turned 5 degrees.
    EXPECT_NEAR(x.interpolate(0.25), 100 * std::cos(175.0 * M_PI / 180.0), 1e-3);
}

TEST(Curves, SphericalWithoutACoordinateGivesMinusOne)
{
    // An axis value of 3 names no coordinate.
    Interpolation::Spherical curve(Ogre::Vector3(1, 2, 3), Ogre::Vector3(4, 5, 6), static_cast<Interpolation::axes>(3));
    for (double x : {0.0, 0.5, 1.0})
        EXPECT_EQ(curve.interpolate(x), -1.0);
}

TEST(Curves, SphericalOutOfTheOriginStaysFinite)
{
    // The start point is at the origin, where the direction is undefined. Every axis must still
    // give finite values, and the ends must match the two points.
    const Ogre::Vector3 origin(0, 0, 0), to(0, 50, 0);
    for (int axis = 0; axis < 3; ++axis) {
        Interpolation::Spherical curve(origin, to, static_cast<Interpolation::axes>(axis));
        for (double x : {0.0, 0.5, 1.0})
            EXPECT_TRUE(std::isfinite(curve.interpolate(x))) << "axis " << axis << " at " << x;
    }
    Interpolation::Spherical y(origin, to, Interpolation::y_axis);
    EXPECT_NEAR(y.interpolate(0.0), 0.0, 1e-4);
    EXPECT_NEAR(y.interpolate(1.0), 50.0, 1e-4);
}

TEST(Curves, OrientationBetweenEqualQuaternionsStaysThere)
{
    const Ogre::Quaternion q(Ogre::Radian(0.7f), Ogre::Vector3(0, 1, 0));
    Interpolation::Orientation curve(q, q);
    // Before any interpolate call, the result is the identity quaternion rather than either end.
    EXPECT_TRUE(curve.get_result() == Ogre::Quaternion::IDENTITY);
    for (double x : {0.0, 0.3, 1.0}) {
        // Between equal quaternions the return value is 0, and the result stays on q within 1e-5
        // radians.
        EXPECT_EQ(curve.interpolate(x), 0.0);
        EXPECT_TRUE(curve.get_result().equals(q, Ogre::Radian(1e-5f))) << "at " << x;
    }
}

TEST(Curves, OrientationTurnsHalfwayAtHalfTime)
{
    const Ogre::Vector3 up(0, 1, 0);
    // A turn from identity to 90 degrees about the up axis is expected to reach 45 degrees at half
    // time.
    Interpolation::Orientation curve(Ogre::Quaternion::IDENTITY, Ogre::Quaternion(Ogre::Degree(90), up));
    curve.interpolate(0.5);
    EXPECT_TRUE(curve.get_result().equals(Ogre::Quaternion(Ogre::Degree(45), up), Ogre::Radian(1e-5f)));
}

} // namespace
