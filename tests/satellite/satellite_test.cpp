// The orbit camera on a small globe scene without a window: the rig's start,
// drags, inertia, the idle countdown and spin, switching it off and on, and
// what it does when the scene lacks its nodes.

#include "satellite/satellite.h"
#include "support/headless_scene.h"
#include "support/orbit_globe.h"
#include "support/test_support.h"
#include "allocation_count.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SatelliteTest : public ::testing::Test {
protected:
    // The globe's root and camera nodes, the equator camera node at `equator`,
    // and the rig over them.
    Satellite& start(const Ogre::Vector3& equator)
    {
        globe = make_orbit_globe(scene, equator);
        return make_rig();
    }

    Satellite& make_rig()
    {
        rig = std::make_unique<Satellite>(scene, *camera);
        rig->connect_drag(moved, released);
        return *rig;
    }

    // An empty scene with a new camera "main".
    void clear()
    {
        rig.reset();
        scene.clearScene();
        scene.destroyAllCameras();
        camera = scene.createCamera("main");
    }

    // A press, `steps` mouse moves of (dx, dy) and a release of (0, 0).
    void drag(int dx, int dy, int steps = 1)
    {
        rig->dispatch_mouse_pressed(0, 0);
        for (int i = 0; i < steps; ++i)
            moved(dx, dy);
        released(0, 0);
    }

    // Whether one frame of `dt` seconds turns the globe.
    bool spins(double dt = 0.5)
    {
        const Ogre::Quaternion before = globe->getOrientation();
        rig->update(dt);
        return !before.equals(globe->getOrientation(), Ogre::Radian(1e-6f));
    }

    // Where the camera is and where it looks, once the scene graph has
    // taken in the moves (rendering does so in the program).
    Ogre::Vector3 camera_position()
    {
        scene.getRootSceneNode()->_update(true, false);
        return camera->getDerivedPosition();
    }
    Ogre::Vector3 camera_direction()
    {
        scene.getRootSceneNode()->_update(true, false);
        return camera->getDerivedDirection();
    }

    double yaw() const { return rig->get_yaw().valueDegrees(); }
    double pitch() const { return rig->get_pitch().valueDegrees(); }

    HeadlessScene headless;
    Ogre::SceneManager& scene = *headless.scene;
    Ogre::Camera* camera = scene.createCamera("main");
    Ogre::SceneNode* globe = nullptr;
    sigc::signal<void, int, int> moved;
    sigc::signal<void, int, int> released;
    std::unique_ptr<Satellite> rig;
};

// The equator camera node of most tests: straight ahead of the centre, where
// the yaw is 0 and the pitch 0.
const Ogre::Vector3 ahead(0, 0, -1000);

void expect_near(const Ogre::Vector3& expected, const Ogre::Vector3& actual, float tolerance)
{
    EXPECT_TRUE(expected.positionEquals(actual, tolerance)) << "expected " << expected << ", got " << actual;
}

TEST_F(SatelliteTest, CameraStartsAtTheEquatorNodeLookingAtTheCentre)
{
    struct Case {
        Ogre::Vector3 equator;
        double yaw;
        double pitch;
    };
    const Case cases[] = {
        {{1000, 0, 0}, 90, 0},
        {{0, 500, 866.02540f}, 180, 30},
        {{0, -400, -400}, 0, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.equator);
        clear();
        start(c.equator);
        EXPECT_NEAR(c.yaw, yaw(), 1e-4);
        EXPECT_NEAR(c.pitch, pitch(), 1e-4);
        expect_near(c.equator, camera_position(), 1e-2f);
        expect_near(-c.equator.normalisedCopy(), camera_direction(), 1e-5f);
    }
}

TEST_F(SatelliteTest, IdleGlobeTurnsTwoDegreesPerSecond)
{
    start(ahead);
    rig->update(0.5);
    rig->update(1.0);
    EXPECT_TRUE(globe->getOrientation().equals(Ogre::Quaternion(Ogre::Degree(3), Ogre::Vector3::UNIT_Y),
                                               Ogre::Radian(1e-6f)));
}

TEST_F(SatelliteTest, DragTurnsTheViewByAFifthOfADegreePerUnit)
{
    start(ahead);
    drag(10, 0, 5);
    EXPECT_NEAR(50 * 0.2, yaw(), 1e-4);
    EXPECT_NEAR(0, pitch(), 1e-6);
    // Yaw and pitch both at 10 degrees: the camera moves right and up.
    drag(0, 5, 10);
    const Ogre::Radian ten = Ogre::Degree(10);
    const Ogre::Vector3 direction(Ogre::Math::Cos(ten) * Ogre::Math::Sin(ten), Ogre::Math::Sin(ten),
                                  -Ogre::Math::Cos(ten) * Ogre::Math::Cos(ten));
    expect_near(direction * 1000, camera_position(), 1e-2f);
    expect_near(-direction, camera_direction(), 1e-5f);
}

TEST_F(SatelliteTest, PitchStopsAtSixtyDegreesEitherWay)
{
    start(ahead);
    for (const int dy : {7, -7}) {
        drag(0, dy, 100);
        EXPECT_EQ(Ogre::Radian(dy / 7 * 60.0f * Ogre::Math::fDeg2Rad), rig->get_pitch());
    }
}

TEST_F(SatelliteTest, YawStaysWithinAFullTurn)
{
    start(ahead);
    for (int i = 0; i < 40; ++i) {
        drag(-97, 0);
        ASSERT_GE(rig->get_yaw().valueRadians(), 0) << i;
        ASSERT_LE(rig->get_yaw().valueRadians(), Ogre::Math::TWO_PI) << i;
    }
    // A yaw of exactly -2π, from 0, becomes 2π.
    rig->activate(true, scene.getSceneNode("globe/gcam_equNode"));
    ASSERT_EQ(0, rig->get_yaw().valueRadians());
    rig->pokeYawAndPitch(-360, 0);
    EXPECT_EQ(Ogre::Math::TWO_PI, rig->get_yaw().valueRadians());
}

TEST_F(SatelliteTest, ReleaseLeavesInertiaThatDecaysEachFrame)
{
    start(ahead);
    rig->dispatch_mouse_pressed(0, 0);
    moved(0, 0);
    released(5, 0);
    double before = yaw();
    for (const double step : {0.198, 0.19602, 0.1940598}) {
        rig->update(1.0 / 60);
        EXPECT_NEAR(step, yaw() - before, 1e-4);
        before = yaw();
    }
    EXPECT_FALSE(spins()) << "coasting";
}

TEST_F(SatelliteTest, SpinResumesWhenTheFrameTimesAfterADragReachTwentySeconds)
{
    start(ahead);
    drag(3, 0);
    for (int frame = 1; frame < 40; ++frame)
        ASSERT_FALSE(spins(0.5)) << frame;
    // The fortieth frame sums to 20 seconds and ends the countdown; the next turns the globe.
    EXPECT_FALSE(spins(0.5));
    EXPECT_TRUE(spins(0.5));
}

TEST_F(SatelliteTest, PressWhileCoastingOrWaitingHoldsTheViewAndItsReleaseRestartsTheCountdown)
{
    start(ahead);
    rig->dispatch_mouse_pressed(0, 0);
    moved(1, 0);
    released(50, 0);
    rig->update(0.5);
    rig->dispatch_mouse_pressed(0, 0);
    const double held = yaw();
    for (int frame = 0; frame < 100; ++frame)
        ASSERT_FALSE(spins(0.5));
    EXPECT_EQ(held, yaw());
    released(0, 0);
    for (int frame = 0; frame < 39; ++frame)
        ASSERT_FALSE(spins(0.5)) << frame;
    rig->dispatch_mouse_pressed(0, 0);
    ASSERT_FALSE(spins(0.5));
    released(0, 0);
    for (int frame = 0; frame < 40; ++frame)
        ASSERT_FALSE(spins(0.5)) << frame;
    EXPECT_TRUE(spins(0.5));
}

TEST_F(SatelliteTest, PressAndReleaseWithoutMotionKeepTheSpin)
{
    start(ahead);
    drag(0, 0, 0);
    EXPECT_TRUE(spins());
}

TEST_F(SatelliteTest, SwitchedOffNothingMovesAndSwitchedOnItSpinsAtOnceFromNewAngles)
{
    start(ahead);
    drag(10, 0);
    rig->activate(false, nullptr);
    EXPECT_FALSE(spins());
    drag(10, 10, 3);
    EXPECT_NEAR(2, yaw(), 1e-4);
    EXPECT_NEAR(0, pitch(), 1e-6);

    // Re-aimed at a node up and to the right; the core turns with the next step.
    Ogre::SceneNode* target = scene.getRootSceneNode()->createChildSceneNode(Ogre::Vector3(100, 100, 0));
    const Ogre::Quaternion core = scene.getSceneNode("core")->getOrientation();
    rig->activate(true, target);
    EXPECT_TRUE(spins());
    EXPECT_NEAR(90, yaw(), 1e-4);
    EXPECT_NEAR(45, pitch(), 1e-4);
    EXPECT_EQ(core, scene.getSceneNode("core")->getOrientation());
    rig->pokeYawAndPitch(0, 0);
    expect_near(Ogre::Vector3(1, 1, 0).normalisedCopy(), camera_direction() * -1, 1e-5f);
}

TEST_F(SatelliteTest, WheelChangesNothingAndAnswersWhetherNoDragIsHeld)
{
    start(ahead);
    const Ogre::Quaternion core = scene.getSceneNode("core")->getOrientation();
    EXPECT_TRUE(rig->dispatch_mouse_wheeled(120, nullptr));
    rig->dispatch_mouse_pressed(0, 0);
    EXPECT_FALSE(rig->dispatch_mouse_wheeled(-120, nullptr));
    released(0, 0);
    EXPECT_TRUE(rig->dispatch_mouse_wheeled(120, nullptr));
    EXPECT_EQ(core, scene.getSceneNode("core")->getOrientation());
    EXPECT_EQ(0, yaw());
}

TEST_F(SatelliteTest, FramesAndDragStepsAllocateNothing)
{
    start(ahead);
    // The first step of each kind lets the engine note the moved node for its
    // next scene update.
    rig->update(0.5);
    rig->dispatch_mouse_pressed(0, 0);
    rig->on_mouse_moved(1, 1);
    allocation_count::start();
    for (int i = 0; i < 100; ++i)
        rig->on_mouse_moved(1, -1);
    rig->on_mouse_released(3, 2);
    for (int i = 0; i < 100; ++i)
        rig->update(0.25);
    EXPECT_EQ(0, allocation_count::stop());
}

TEST_F(SatelliteTest, InputThatOutlivesTheCameraNoLongerReachesIt)
{
    start(ahead);
    rig->dispatch_mouse_pressed(0, 0);
    rig.reset();
    moved(5, 5);
    released(5, 5);
    EXPECT_TRUE(moved.empty());
}

TEST_F(SatelliteTest, SceneWithoutItsNodesWarnsAndStillGivesAWorkingCamera)
{
    ClogCapture clog;
    make_rig();
    const std::string text = clog.text();
    for (const char* warning : {"(Satellite)\tRoot scene node name has changed! Expected \"globe/globe_rootNode\"\n",
                                "(Satellite)\tEquator camera node name has changed! Expected globe/gcam_equNode\n",
                                "(Satellite)\tJapan camera node name has changed! Expected globe/rcam_japNode\n"})
        EXPECT_NE(text.find(warning), std::string::npos) << text;

    // At the centre, with pitch 0 and yaw π/2; frames and drags go on.
    EXPECT_NEAR(90, yaw(), 1e-4);
    EXPECT_EQ(0, pitch());
    expect_near(Ogre::Vector3::ZERO, camera_position(), 1e-6f);
    rig->update(0.5);
    drag(10, 0);
    EXPECT_NEAR(92, yaw(), 1e-4);
    rig->update(0.5);
}

} // namespace
