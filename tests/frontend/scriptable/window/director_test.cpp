// The director module as scripts call it, through a script host, on a small
// globe scene of its own with the orbit camera and an animation manager on
// an explicit clock.

#include "task_result.h"

#include "coro/sched.h"
#include "satellite/satellite.h"
#include "frontend/scriptable/window/director_module.h"
#include "interpolation/manager.h"
#include "scene/placement.h"
#include "support/test_support.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A scene manager of the tests' own on the test program's rendering engine.
class TestScene {
public:
    // Needs the test program's Ogre::Root to exist already. The scene manager is created under its
    // own instance name and destroyed with the object, and copying is deleted so that it is
    // destroyed only once.
    TestScene() : scene(root().createSceneManager("DefaultSceneManager", "director_test")) {}
    ~TestScene() { root().destroySceneManager(scene); }
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    Ogre::Root& root() { return Ogre::Root::getSingleton(); }

    Ogre::SceneManager* scene;
};

// The globe's root node with the camera nodes that the orbit camera and the
// director look for.
Ogre::SceneNode* make_globe(Ogre::SceneManager& scene)
{
    // The globe root sits at the world origin, which the warp test relies on: a camera warped onto
    // a node looks from that node toward the origin.
    Ogre::SceneNode* globe = scene.getRootSceneNode()->createChildSceneNode("globe/globe_rootNode");
    globe->createChildSceneNode("globe/gcam_equNode", Ogre::Vector3(0, 0, -1000));
    globe->createChildSceneNode("globe/gcam_namNode", Ogre::Vector3(-300, 400, -500));
    // All three region nodes sit at the same place. The demo nodes intro_1 to intro_3 are later
    // hung on them.
    for (const char* region : {"globe/rcam_lamNode", "globe/rcam_japNode", "globe/rcam_eurNode"})
        globe->createChildSceneNode(region, Ogre::Vector3(0, 0, 1000));
    return globe;
}

// Members are initialised in declaration order. The scene pointer comes from test_scene, the
// cameras and globe are built on that scene, the satellite needs the main camera, and the
// animation manager needs sched and the satellite. Destruction runs in reverse, so the scene
// manager goes last.
class DirectorTest : public ::testing::Test {
protected:
    DirectorTest()
    {
        // Registered in the constructor body, after every member it captures has been built.
        sched.register_module([this](lua_State* L) { luaopen_director(L, *scene, animations, *satellite); });
    }
    // The cases show the result is the script's global `result`, "nil" when none is set, or the
    // message that ended the task.
    std::string run(const std::string& source) { return tasks.run(source); }

    // Steps the animations at the time `at`.
    void update_at(double at)
    {
        // The manager reads the current time through the clock lambda given on the animation
        // manager's line, so the step happens at exactly `at`.
        time = at;
        animations.update();
    }

    // Where a camera is and where it looks, once the scene graph has taken
    // in the moves (rendering does so in the program).
    Ogre::Vector3 position_of(Ogre::Camera* camera)
    {
        // Refreshes the cached derived transforms from the root down. Without it, moves made by a
        // script would not show in the derived values yet.
        scene->getRootSceneNode()->_update(true, false);
        return camera->getDerivedPosition();
    }
    Ogre::Vector3 direction_of(Ogre::Camera* camera)
    {
        scene->getRootSceneNode()->_update(true, false);
        return camera->getDerivedDirection();
    }

    // Whether one frame of the orbit camera turns the globe.
    bool spins()
    {
        const Ogre::Quaternion before = globe->getOrientation();
        // One step of 0.5 on the orbit camera. If the globe's orientation changes, the camera is
        // active.
        satellite->update(0.5);
        return before != globe->getOrientation();
    }

    TestScene test_scene;
    Ogre::SceneManager* scene = test_scene.scene;
    Ogre::Camera* main = scene->createCamera("main");
    Ogre::Camera* intro = scene->createCamera("intro");
    Ogre::SceneNode* globe = make_globe(*scene);
    std::unique_ptr<Satellite> satellite = std::make_unique<Satellite>(*scene, *main);
    // The clock starts at 10, so animations created at the start of a test count their delay and
    // duration from 10.
    double time = 10.0;
    Coro::Sched sched;
    Interpolation::Manager animations{sched, test_scene.root(), *satellite, [this] { return time; }};
    TaskResult tasks{sched};
};

void expect_near(const Ogre::Vector3& expected, const Ogre::Vector3& actual)
{
    // positionEquals allows 1e-3 in each component.
    EXPECT_TRUE(expected.positionEquals(actual, 1e-3f)) << "expected " << expected << ", got " << actual;
}

// The cases share one fixture, so state such as intro's frustum offset carries over between them.
// The {0.5} case follows one that left (1, 2), so its second element of 0 shows that a missing
// number resets the value and does not keep the old one.
TEST_F(DirectorTest, CallsAndTheirResults)
{
    struct Case {
        const char* source;
        const char* result;
    };
    const Case cases[] = {
        {"director.use_camera(5)", "bad handle value?: expected string, got number"},
        {"director.use_camera()", "bad handle value?: expected string, got no value"},
        {"director.use_camera('nobody')", "No camera called [nobody] was found"},
        {"director.warp_to_node('intro', 'nowhere')", "No SceneNode called [nowhere] was found"},
        {"director.warp_to_node('intro', 'globe/gcam_namNode', 5)",
         "bad boolean value?: expected boolean, got number"},
        {"director.activate_satellite('yes')", "bad boolean value?: expected boolean, got string"},
        // Arrays end at their first hole; missing numbers read as 0.
        {"director.set_frustum_offset('intro', {1, 2, nil, 4})\n"
         "local o = director.get_frustum_offset('intro') result = o[1] .. ',' .. o[2] .. ',' .. #o",
         "1,2,2"},
        {"director.set_frustum_offset('intro', {0.5})\n"
         "local o = director.get_frustum_offset('intro') result = o[1] .. ',' .. o[2]",
         "0.5,0"},
        {"director.set_frustum_offset('intro', {1, 2}) director.set_frustum_offset('intro')\n"
         "local o = director.get_frustum_offset('intro') result = o[1] .. ',' .. o[2]",
         "0,0"},
        {"director.set_frustum_offset('intro', {1, 2}) director.set_frustum_offset('intro', {})\n"
         "local o = director.get_frustum_offset('intro') result = o[1] .. ',' .. o[2]",
         "0,0"},
        {"director.set_frustum_offset('intro', {1, 'a'})", "bad position value?: expected number, got string"},
        {"director.set_frustum_offset('intro', 'x')", "Not a table!: expected table, got string"},
        {"director.track_target('intro', 'pan', {1, 'a'})", "No SceneNode called [pan] was found"},
        {"director.set_fovy('intro', 30) result = string.format('%.4f', director.get_fovy('intro'))", "30.0000"},
        {"director.set_fovy('intro', 30) director.set_fovy('intro') result = director.get_fovy('intro')", "0"},
        {"director.set_focal_length('intro', 5) director.set_focal_length('intro')\n"
         "result = director.get_focal_length('intro')",
         "1"},
        {"director.animate_fovy('intro')", "No end FOVy value provided."},
        {"director.animate_fovy('intro', 'x')", "bad argument #2 to 'animate_fovy' (number expected, got string)"},
        {"director.animate_frustum_offset('intro')", "No end frustum offset table provided."},
        {"director.animate_frustum_offset('intro', 'x')", "Not a table!: expected table, got string"},
        {"director.animate_fovy('intro', 30, 0, 0, 'bouncy')",
         "Interpolation::Manager::create_interpolator: invalid interpolator name: bouncy"},
        {"local h, v = director.animate_frustum_offset('intro', {1, 2}) result = v - h", "1"},
        {"director.make_demo_nodes() director.make_demo_nodes() result = 'twice'", "twice"},
    };
    // Each result is compared as text, so numbers are checked as Lua turns them into strings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(c.result, run(c.source));
    }
}

// A bad curve name ends the call before anything is registered. Later updates log nothing and move
// neither the field of view nor the frustum offset.
TEST_F(DirectorTest, FailedCurveRegistersNothing)
{
    intro->setFOVy(Ogre::Degree(50));
    ASSERT_EQ("Interpolation::Manager::create_interpolator: invalid interpolator name: bouncy",
              run("director.animate_fovy('intro', 30, 1, 0, 'bouncy')"));
    ASSERT_EQ("Interpolation::Manager::create_interpolator: invalid interpolator name: spherical",
              run("director.animate_frustum_offset('intro', {1, 1}, 1, 0, 'spherical')"));
    ClogCapture clog;
    update_at(10.5);
    update_at(20);
    EXPECT_EQ("", clog.text());
    EXPECT_NEAR(50, intro->getFOVy().valueDegrees(), 1e-4);
    EXPECT_EQ(Ogre::Vector2(0, 0), intro->getFrustumOffset());
}

TEST_F(DirectorTest, FieldOfViewAnimationReachesItsEndAtTheNextFrameOrAfterItsDelay)
{
    intro->setFOVy(Ogre::Degree(45));
    // With no duration or delay, the first update at the same time, 10, already gives the end
    // value.
    EXPECT_NE("nil", run("result = director.animate_fovy('intro', 30)"));
    update_at(10);
    EXPECT_NEAR(30, intro->getFOVy().valueDegrees(), 1e-4);

    // The arguments after the end value are the duration (1) and the delay (2), so the curve runs
    // from 12 to 13. At 12.5 the progress is 0.5; quadin squares it to 0.25, giving 30 + 0.25 × 30
    // = 37.5.
    run("director.animate_fovy('intro', 60, 1, 2, 'quadin')");
    update_at(11.9);
    EXPECT_NEAR(30, intro->getFOVy().valueDegrees(), 1e-4);
    update_at(12.5);
    EXPECT_NEAR(37.5, intro->getFOVy().valueDegrees(), 1e-4);
    update_at(13);
    EXPECT_NEAR(60, intro->getFOVy().valueDegrees(), 1e-4);
}

TEST_F(DirectorTest, FrustumOffsetAnimationMovesBothComponentsFromWhereTheyAre)
{
    intro->setFrustumOffset(2, 4);
    ClogCapture clog;
    // A duration of 2 starting at 10: at 11 both components are halfway, h going 2 → 1 and v going
    // 4 → 6.
    run("director.animate_frustum_offset('intro', {0, 8}, 2)");
    update_at(11);
    EXPECT_EQ(Ogre::Vector2(1, 6), intro->getFrustumOffset());
    update_at(12);
    EXPECT_EQ(Ogre::Vector2(0, 8), intro->getFrustumOffset());
    // Each logged value appears once, so every update logs each component once and does not repeat
    // it.
    EXPECT_EQ(1u, count_of(clog.text(), "update frustum.h:1\n")) << clog.text();
    EXPECT_EQ(1u, count_of(clog.text(), "update frustum.v:8\n")) << clog.text();
}

TEST_F(DirectorTest, WarpToNodePutsTheCameraAtItsOriginOrKeepsItsPlaceOnIt)
{
    placement::set_position(*intro, Ogre::Vector3(10, 20, 30));
    // With false, the camera keeps its local place (10, 20, 30) under the new parent: (-300 + 10,
    // 400 + 20, -500 + 30) = (-290, 420, -470).
    ASSERT_EQ("nil", run("director.warp_to_node('intro', 'globe/gcam_namNode', false)"));
    EXPECT_EQ(scene->getSceneNode("globe/gcam_namNode"), intro->getParentSceneNode());
    expect_near(Ogre::Vector3(-290, 420, -470), position_of(intro));

    // With no third argument or with true, the camera goes to the node's origin and looks toward
    // the globe centre at the world origin, along the negated node position.
    for (const char* source : {"director.warp_to_node('intro', 'globe/gcam_equNode')",
                               "director.warp_to_node('intro', 'globe/gcam_namNode', true)"}) {
        SCOPED_TRACE(source);
        ASSERT_EQ("nil", run(source));
        const Ogre::Vector3 node = intro->getParentSceneNode()->_getDerivedPosition();
        expect_near(node, position_of(intro));
        expect_near(-node.normalisedCopy(), direction_of(intro));
    }
    EXPECT_TRUE(spins()) << "the orbit camera stays active";
}

// The satellite is switched off first, so spins() afterwards shows that warp_to_satellite switched
// it back on. The warp also drops the auto-track target set at the start.
TEST_F(DirectorTest, WarpToSatelliteHangsTheCameraOnTheRigAndRestartsTheSpin)
{
    run("director.track_target('intro', 'globe/gcam_namNode')");
    run("director.warp_to_node('intro', 'globe/gcam_namNode')");
    satellite->activate(false, nullptr);
    ASSERT_EQ("nil", run("director.warp_to_satellite('intro')"));
    EXPECT_EQ(scene->getSceneNode("satellite"), intro->getParentSceneNode());
    EXPECT_EQ(nullptr, placement::get_auto_track_target(*intro));
    expect_near(Ogre::Vector3(0, 0, 1), direction_of(intro));
    EXPECT_TRUE(spins());
}

TEST_F(DirectorTest, ActivateSatelliteSwitchesTheOrbitCamera)
{
    run("director.activate_satellite(false)");
    EXPECT_FALSE(spins());
    // Calling with no argument counts as true.
    run("director.activate_satellite()");
    EXPECT_TRUE(spins());
    run("director.activate_satellite(false) director.activate_satellite(true)");
    EXPECT_TRUE(spins());
}

TEST_F(DirectorTest, TrackTargetFollowsTheNodeWithItsOffset)
{
    struct Case {
        const char* source;
        Ogre::Vector3 offset;
    };
    // Only the first three numbers are used and missing ones read as 0. The cases run in order on
    // the same camera, and each call replaces the previous target and offset.
    const Case cases[] = {
        {"director.track_target('intro', 'globe/gcam_namNode', {1, 2, 3, 4})", {1, 2, 3}},
        {"director.track_target('intro', 'globe/gcam_namNode', {1, 2})", {1, 2, 0}},
        {"director.track_target('intro', 'globe/gcam_namNode')", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ASSERT_EQ("nil", run(c.source));
        EXPECT_EQ(scene->getSceneNode("globe/gcam_namNode"), placement::get_auto_track_target(*intro));
        EXPECT_EQ(c.offset, placement::get_auto_track_offset(*intro));
    }
}

// Nothing has been rendered in this fixture, so the call only logs a warning and the task still
// ends without error.
TEST_F(DirectorTest, UseCameraBeforeAnyRenderingWarnsAndChangesNothing)
{
    ClogCapture clog;
    EXPECT_EQ("nil", run("director.use_camera('intro')"));
    EXPECT_NE(clog.text().find("(use_camera)\tNo viewport has been rendered yet: camera [intro] is not shown\n"),
              std::string::npos)
        << clog.text();
}

TEST_F(DirectorTest, DemoNodesAreMadeOnceBelowTheGlobe)
{
    // Also relies on this fixture's make_globe: the flyby node takes gcam_namNode's position, and
    // each intro node sits at its region node's origin.
    ASSERT_EQ("nil", run("director.make_demo_nodes()"));
    struct Case {
        const char* name;
        const char* parent;
        Ogre::Vector3 position;
    };
    const Case cases[] = {
        {"pan", "globe/globe_rootNode", {0, 0, 0}},
        {"pan_target", "globe/globe_rootNode", {600, 0, 0}},
        {"pan_target2", "globe/globe_rootNode", {900, 0, 0}},
        {"pan_target3", "globe/globe_rootNode", {400, 0, 0}},
        {"ant_closup", "globe/globe_rootNode", {0, 1050, 600}},
        {"flyby", "globe/globe_rootNode", {-300, 400, -500}},
        {"intro_1", "globe/rcam_lamNode", {0, 0, 0}},
        {"intro_2", "globe/rcam_japNode", {0, 0, 0}},
        {"intro_3", "globe/rcam_eurNode", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ogre::SceneNode* node = scene->getSceneNode(c.name);
        EXPECT_EQ(c.parent, node->getParent()->getName());
        EXPECT_EQ(c.position, node->getPosition());
        EXPECT_EQ(Ogre::Quaternion::IDENTITY, node->getOrientation());
    }
}

TEST_F(DirectorTest, DemoNodesWithoutTheGlobeSceneEndTheTask)
{
    // Removing one region node makes the call throw part way through. Nodes made before the
    // failure, such as intro_1, stay in the scene.
    scene->destroySceneNode("globe/rcam_japNode");
    EXPECT_EQ("[no error message; C++ exception thrown?]", run("director.make_demo_nodes()"));
    EXPECT_TRUE(scene->hasSceneNode("intro_1"));
    EXPECT_EQ("nil", run("director.make_demo_nodes()")) << "flyby made: nothing more is tried";
}

} // namespace
