// The controllers of scene nodes and cameras on a scene without a window:
// axis and orientation controllers stepped at explicit times, the camera
// controller on a manager with an explicit clock.

#include "coro/sched.h"
#include "interpolation/camera_controller.h"
#include "interpolation/manager.h"
#include "interpolation/node_controllers.h"
#include "interpolation/orientation.h"
#include "support/headless_scene.h"
#include "support/near_checks.h"
#include "support/orbit_camera.h"
#include "support/test_support.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Controllers here are stepped directly with `update(t)`. Because they run over one second from 0,
// `t` is both the time and the progress.
class SceneControllersTest : public ::testing::Test {
protected:
    // An axis controller of `node` over one second from time 0, from `from` to `to`.
    std::shared_ptr<Interpolation::AxisController> slide(Interpolation::axes axis, double from, double to)
    {
        auto controller = std::make_shared<Interpolation::AxisController>(node, axis, 1.0, 0.0);
        controller->interpolator = Interpolation::Manager::create_interpolator("linear", from, to);
        return controller;
    }

    std::shared_ptr<Interpolation::OrientationController> turn(std::shared_ptr<Interpolation::Interpolator> curve)
    {
        auto controller = std::make_shared<Interpolation::OrientationController>(node, 1.0, 0.0);
        controller->interpolator = std::move(curve);
        return controller;
    }

    HeadlessScene headless;
    // Starts at (1, 2, 3), so the untouched components can be checked.
    Ogre::SceneNode* node = headless.scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(1, 2, 3));
};

TEST_F(SceneControllersTest, AxisControllersOfOneNodeMoveOnlyTheirOwnComponent)
{
    auto x = slide(Interpolation::x_axis, 10, 20);
    auto y = slide(Interpolation::y_axis, -10, -20);
    // At 0.5 x becomes 15 and y becomes -15, while z keeps 3. Each `update(1.0)` returns true,
    // which marks the end.
    x->update(0.5);
    y->update(0.5);
    expect_near(Ogre::Vector3(15, -15, 3), node->getPosition());
    EXPECT_TRUE(x->update(1.0));
    EXPECT_TRUE(y->update(1.0));
    expect_near(Ogre::Vector3(20, -20, 3), node->getPosition());
}

TEST_F(SceneControllersTest, AxisControllerOverwritesItsComponentWhileOthersMoveTheNode)
{
    auto z = slide(Interpolation::z_axis, 0, 100);
    // At 0.25 z is 25. The translation then gives (6, 7, 30). At 0.5 z is set to 50, and x and y
    // keep the translation.
    z->update(0.25);
    node->translate(Ogre::Vector3(5, 5, 5));
    expect_near(Ogre::Vector3(6, 7, 30), node->getPosition());
    z->update(0.5);
    expect_near(Ogre::Vector3(6, 7, 50), node->getPosition());
}

TEST_F(SceneControllersTest, AxisControllerReachesAFarPlaceOnTheOtherSideOfTheOrigin)
{
    // From one end of the world's bounds to the other.
    node->setPosition(-1e32f, 2, 3);
    // The end value lands exactly on 1e32, with no loss from passing through the origin.
    auto x = slide(Interpolation::x_axis, -1e32, 1e32);
    EXPECT_TRUE(x->update(1.0));
    EXPECT_EQ(Ogre::Vector3(1e32f, 2, 3), node->getPosition());
}

// A step that would take the node, or what lies under it, out of the world's
// bounds throws, which ends the animation; the node stays where the last
// step put it.
TEST_F(SceneControllersTest, AxisControllerStepBeyondTheWorldsBoundsThrows)
{
    // The child 4e31 above the node would be at 9e31 at the first step and 1.4e32 at the second,
    // while the node's own 1e32 is refused in the message.
    node->createChildSceneNode(Ogre::Vector3(0, 4e31f, 0));
    auto y = slide(Interpolation::y_axis, 0, 2e32);
    y->update(0.25);
    EXPECT_EQ(Ogre::Vector3(1, 5e31f, 3), node->getPosition());
    try {
        y->update(0.5);
        ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& refusal) {
        EXPECT_STREQ("position overflows the world's bounds: 1e+32", refusal.what());
    }
    EXPECT_EQ(Ogre::Vector3(1, 5e31f, 3), node->getPosition());
}

// The turn goes the shorter way. A target of 270 degrees is halfway at -45 degrees, not at 135
// degrees.
TEST_F(SceneControllersTest, OrientationControllerTurnsHalfwayAlongTheShortestArc)
{
    struct Case {
        const char* name;
        float to_degrees;
        float halfway_degrees;
    };
    const Case cases[] = {
        {"quarter turn", 90, 45},
        {"three quarters the long way round", 270, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setOrientation(Ogre::Quaternion::IDENTITY);
        auto controller = turn(std::make_shared<Interpolation::Orientation>(
            Ogre::Quaternion::IDENTITY, Ogre::Quaternion(Ogre::Degree(c.to_degrees), Ogre::Vector3::UNIT_Y)));
        controller->update(0.5);
        EXPECT_TRUE(node->getOrientation().equals(
            Ogre::Quaternion(Ogre::Degree(c.halfway_degrees), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-4f)))
            << node->getOrientation();
    }
}

TEST_F(SceneControllersTest, OrientationControllerUnderAScalarCurveLeavesTheNodeAlone)
{
    node->setOrientation(Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_X));
    const Ogre::Quaternion turned = node->getOrientation();
    // A scalar curve gives the orientation controller no quaternion to apply. The node keeps its
    // 30-degree turn, and the end is still reported.
    auto controller = turn(Interpolation::Manager::create_interpolator("linear", 0, 1));
    controller->update(0.5);
    EXPECT_TRUE(controller->update(1.0));
    EXPECT_EQ(turned, node->getOrientation());
}

class CameraControllerTest : public ::testing::Test {
protected:
    // A controller of `property` over one second from now, from `from` to
    // `to`, run by the manager.
    void animate(const std::string& property, double from, double to)
    {
        // The controller starts at the current `time` and lasts one second, so `update_at(time +
        // 0.5)` lands halfway.
        auto controller = std::make_shared<Interpolation::CameraController>(camera, property, 1.0, time);
        controller->interpolator = Interpolation::Manager::create_interpolator("linear", from, to);
        manager.add(controller);
    }

    void update_at(double at)
    {
        time = at;
        manager.update();
    }

    double time = 0.0;
    HeadlessScene headless;
    Ogre::Camera* camera = headless.scene->createCamera("c");
    Coro::Sched sched;
    TestOrbitCamera orbit{headless.get_root()};
    Interpolation::Manager manager{sched, headless.get_root(), orbit.get(), [this] { return time; }};
};

TEST_F(CameraControllerTest, FieldOfViewEndsAtItsEndAngle)
{
    animate("fovy", 45, 60);
    // Halfway from 45 to 60 is 52.5 degrees.
    update_at(0.5);
    EXPECT_NEAR(52.5, camera->getFOVy().valueDegrees(), 1e-4);
    update_at(1.5);
    // Past the end the angle is exactly 60 degrees, compared in float radians.
    EXPECT_FLOAT_EQ(60.0f * Ogre::Math::fDeg2Rad, camera->getFOVy().valueRadians());
}

TEST_F(CameraControllerTest, FieldOfViewOutsideWhatTheCameraTakesEndsTheAnimation)
{
    struct Case {
        double from;
        double to;
        double kept;       // a quarter of the way, the last value taken
        const char* value; // halfway, the value refused
    };
    // From 90 to 270, a quarter of the way keeps 135 and halfway reaches 180, which is refused
    // because 180 lies outside [0, 180). From 10 to -30, a quarter keeps 0 and halfway -10 is
    // refused.
    const Case cases[] = {{90, 270, 135, "180"}, {10, -30, 0, "-10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The clock is reset so each case's animation starts at 0.
        time = 0.0;
        animate("fovy", c.from, c.to);
        update_at(0.25);
        ClogCapture clog;
        update_at(0.5);
        update_at(2);
        // One refusal line and nothing after it, so the animation ended at the refused step.
        EXPECT_EQ(count_of(clog.text(), "\n"), 1u) << clog.text();
        EXPECT_NE(clog.text().find(std::string(": field of view is outside [0, 180): ") + c.value + "\n"),
                  std::string::npos)
            << clog.text();
        EXPECT_NEAR(c.kept, camera->getFOVy().valueDegrees(), 1e-4);
    }
}

TEST_F(CameraControllerTest, FrustumOffsetStepsAreLoggedAndKeepTheOtherComponent)
{
    struct Case {
        const char* property;
        const char* line;
        Ogre::Vector2 half;
        Ogre::Vector2 end;
    };
    const Case cases[] = {
        {"frustum_h", "(effector)\tupdate frustum.h:", {0.25f, -3}, {0.5f, -3}},
        {"frustum_v", "(effector)\tupdate frustum.v:", {-2, 0.25f}, {-2, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // Starts from (-2, -3), so the component that is not animated can be checked to stay put.
        camera->setFrustumOffset(-2, -3);
        time = 0;
        animate(c.property, 0, 0.5);
        ClogCapture clog;
        // Halfway from 0 to 0.5 is 0.25, then 0.375 at 0.75 and 0.5 at the end, with one log line
        // for each of the three.
        update_at(0.5);
        EXPECT_EQ(c.half, camera->getFrustumOffset());
        update_at(0.75);
        update_at(2.0);
        EXPECT_EQ(c.end, camera->getFrustumOffset());
        // One line per step and one at the end.
        for (const char* value : {"0.25\n", "0.375\n", "0.5\n"})
            EXPECT_EQ(1u, count_of(clog.text(), c.line + std::string(value))) << clog.text();
    }
}

// Values that each pass their own check but overflow the camera's view
// frustum together with its other settings end the animation at the first
// such step; the camera keeps the last value taken, and its box stays finite.
TEST_F(CameraControllerTest, StepsThatWouldOverflowTheFrustumEndTheAnimation)
{
    struct Case {
        const char* property;
        double to;
        float focal_length;
        float far_distance;
        const char* line; // the refusal halfway
    };
    const Case cases[] = {
        {"frustum_v", 1, 1e-30f, 1000, ": frustum offset overflows the view frustum: 0.5\n"},
        {"frustum_h", -1e10, 1e-20f, 1000, ": frustum offset overflows the view frustum: -5000000000\n"},
        {"fovy", 179.99, 1, 1e30f, ": field of view overflows the view frustum: 89.995\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // The clip distances, focal length, offset and field of view are reset for each case. The
        // step at 0 then applies the curve's start value 0 before the refused halfway step.
        camera->setNearClipDistance(1);
        camera->setFarClipDistance(c.far_distance);
        camera->setFocalLength(c.focal_length);
        camera->setFrustumOffset(0, 0);
        camera->setFOVy(Ogre::Degree(0));
        time = 0;
        animate(c.property, 0, c.to);
        update_at(0);
        ClogCapture clog;
        update_at(0.5);
        update_at(2);
        EXPECT_EQ(1u, count_of(clog.text(), c.line)) << clog.text();
        // The refused step changed nothing: the offset and field of view keep the 0 from the first
        // step.
        EXPECT_EQ(Ogre::Vector2::ZERO, camera->getFrustumOffset());
        EXPECT_EQ(0, camera->getFOVy().valueRadians());
        const Ogre::AxisAlignedBox& box = camera->getBoundingBox();
        // The camera's bounding box must hold no NaN and stay far below the values that were
        // refused.
        EXPECT_FALSE(box.getMinimum().isNaN() || box.getMaximum().isNaN());
        EXPECT_LT(box.getMaximum().length(), 1e31f);
        // Puts the far distance and focal length back to ordinary values before the next case.
        camera->setFarClipDistance(100000);
        camera->setFocalLength(1);
    }
}

TEST_F(CameraControllerTest, OtherPropertiesAreReportedOnEveryStepAndChangeNothing)
{
    camera->setFOVy(Ogre::Degree(40));
    camera->setFrustumOffset(1, 2);
    // "zoom" is not a property the controller knows. It logs a line for the step and one at the
    // end, and leaves the field of view and offset as set.
    animate("zoom", 0, 100);
    ClogCapture clog;
    update_at(0.5);
    update_at(1.5);
    EXPECT_EQ(Ogre::Radian(Ogre::Degree(40)), camera->getFOVy());
    EXPECT_EQ(Ogre::Vector2(1, 2), camera->getFrustumOffset());
    // A line for the step and one for the end.
    EXPECT_EQ(2u, count_of(clog.text(), "(effector)\tBad property [zoom] in CameraController!\n")) << clog.text();
}

} // namespace
