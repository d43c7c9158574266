// The sun: a directional light circling the globe, on a scene manager
// without a window.

#include "scene/placement.h"
#include "shaders/sky.h"
#include "support/headless_scene.h"

#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

class SunTest : public ::testing::Test {
protected:
    // The core's turn about Y, and the sun node's -Y axis at the core's origin.
    void expect_time_of_day(float degrees)
    {
        const Ogre::Quaternion expected(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Y);
        EXPECT_TRUE(core.getOrientation().equals(expected, Ogre::Radian(1e-4f)))
            << "expected " << degrees << " degrees, got " << core.getOrientation();
        const Ogre::Vector3 down = node.getOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Y;
        EXPECT_TRUE(down.positionEquals(-node.getPosition().normalisedCopy(), 1e-5f)) << down;
        // The light follows the core, though neither node hangs in the scene.
        const Ogre::Vector3 lit = core.getOrientation() * node.getOrientation() * placement::get_direction(sun);
        EXPECT_TRUE(sun.getDerivedDirection().positionEquals(lit, 1e-5f)) << sun.getDerivedDirection();
    }

    HeadlessScene headless;
    sky::Sky globe_sky;
    const bool opened = (globe_sky.init(headless.scene), true);
    Ogre::SceneNode& core = *headless.scene->getSceneNode("sun_core");
    Ogre::SceneNode& node = *headless.scene->getSceneNode("sun_node");
    Ogre::Light& sun = *headless.scene->getLight("sun");
};

TEST_F(SunTest, OpeningMakesAWhiteDirectionalSunOutsideTheScene)
{
    EXPECT_EQ(Ogre::Light::LT_DIRECTIONAL, sun.getType());
    EXPECT_EQ(Ogre::ColourValue::White, sun.getDiffuseColour());
    EXPECT_EQ(Ogre::ColourValue::White, sun.getSpecularColour());
    Ogre::Light engine_default;
    EXPECT_EQ(placement::get_direction(engine_default), placement::get_direction(sun));
    EXPECT_EQ(&node, sun.getParentSceneNode());
    EXPECT_EQ(&core, node.getParent());
    EXPECT_EQ(nullptr, core.getParent());
    EXPECT_EQ(Ogre::Vector3(3000, 0, 0), node.getPosition());
    EXPECT_EQ(Ogre::Vector3::ZERO, core.getPosition());
    expect_time_of_day(45);
}

TEST_F(SunTest, TheSunTurnsFiveDegreesASecondClockwiseSeenFromAbove)
{
    globe_sky.updateNight(1.0);
    expect_time_of_day(40);
    globe_sky.updateNight(0.5);
    globe_sky.updateNight(8.5);
    expect_time_of_day(-5);
    // Clockwise seen from +Y: the sun moves from +X towards +Z.
    EXPECT_GT((core.getOrientation() * node.getPosition()).z, 0);
    // Once round in 72 seconds.
    for (int step = 0; step < 144; ++step)
        globe_sky.updateNight(0.5);
    expect_time_of_day(-5);
}

TEST_F(SunTest, SetTimePutsTheSunAtATimeOfDay)
{
    const struct {
        float time;
        float degrees;
    } cases[] = {
        {0.5f, 180}, {0.0f, 0}, {1.0f, 360}, {2.0f, 360}, {-3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {0.125f, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        globe_sky.updateNight(3.0);
        globe_sky.setTime(c.time);
        expect_time_of_day(c.degrees);
    }
}

} // namespace
