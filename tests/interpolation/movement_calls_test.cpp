// The calls "move", "attach", "detach" and "relocate" as scripts make them,
// on a scene without a window with the orbit camera.

#include "scene_scripts.h"

#include "scene/placement.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>

#include <string>

namespace {

using interpolation_test::SceneScripts;

class MovementCallsTest : public SceneScripts {
protected:
    // Whether a frame of the orbit camera turns the globe, as it does while
    // it drives the view.
    bool orbit_camera_on()
    {
        // The orbit camera is treated as driving the view when one frame of it turns the globe.
        const Ogre::Quaternion before = globe->getOrientation();
        satellite.update(0.5);
        return before != globe->getOrientation();
    }

    Ogre::Vector3 camera_direction()
    {
        // Updates the node tree first, so the derived direction reflects changes made since the
        // last update.
        scene.getRootSceneNode()->_update(true, false);
        return main->getDerivedDirection();
    }

    // Two named nodes with distinct positions. `core` is looked up by name as the rig's anchor.
    Ogre::SceneNode* a = node("a", Ogre::Vector3(1, 2, 3));
    Ogre::SceneNode* b = node("b", Ogre::Vector3(-4, 5, 60));
    Ogre::SceneNode* core = scene.getSceneNode("core");
};

// Each refusal is checked against its exact message and must leave the camera's parent, `a`'s
// position and the core's orientation as they were.
TEST_F(MovementCallsTest, RefusalsComeInTheirOrderAndChangeNothing)
{
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"dulo.move{'nowhere', 'nowhere either'}", "MoveCall: invalid target name: nowhere"},
        {"dulo.move{'a', 'nowhere'}", "MoveCall: invalid destination name: nowhere"},
        {"dulo.move{'a'}", "MoveCall: invalid destination name: "},
        {"dulo.attach{'nobody', 'nowhere'}", "AttachCall: invalid target name: nobody"},
        {"dulo.attach{'main', 'nowhere'}", "AttachCall: invalid destination name: nowhere"},
        {"dulo.detach{'nobody'}", "DetachCall: invalid target name: nobody"},
        {"dulo.relocate{'nobody', 'nowhere', 'nowhere either'}", "RelocateCall: invalid camera name: nobody"},
        {"dulo.relocate{'main', 'nowhere', 'nowhere either'}",
         "RelocateCall: invalid destination name: nowhere either"},
        {"dulo.relocate{'main', 'nowhere', 'b'}", "RelocateCall: invalid target name: nowhere"},
        // What is no table, or no text in it.
        {"dulo.move{5, 'b'}", "expected string"},
        {"dulo.relocate{'main', 'a', 7}", "expected string"},
        {"dulo.move()", "MoveCall: expected table"},
        {"dulo.attach('main', 'a')", "AttachCall: expected table"},
        {"dulo.detach(nil)", "DetachCall: expected table"},
        {"dulo.relocate()", "RelocateCall: expected table"},
    };
    // The camera's current node, which every refusal must leave in place.
    Ogre::SceneNode* camera_node = main->getParentSceneNode();
    const Ogre::Quaternion core_before = core->getOrientation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(run(c.call), c.message);
        EXPECT_EQ(main->getParentSceneNode(), camera_node);
        expect_near(Ogre::Vector3(1, 2, 3), a->getPosition());
        expect_near(core_before, core->getOrientation());
    }
    EXPECT_TRUE(orbit_camera_on());
}

TEST_F(MovementCallsTest, RelocateWithoutTheRigsCoreIsRefused)
{
    // The children go first, then the core itself. Relocate then has no anchor to turn.
    core->removeAndDestroyAllChildren();
    scene.destroySceneNode(core);
    EXPECT_EQ(run("dulo.relocate{'main', 'a', 'b'}"), "RelocateCall: invalid anchor node");
}

TEST_F(MovementCallsTest, MoveCopiesTheLocalPositionAndOrientation)
{
    // A child one unit out along z, and a scale of 2 on `a`, show that move keeps `a`'s scale and
    // carries its children along.
    Ogre::SceneNode* child = a->createChildSceneNode(Ogre::Vector3(0, 0, 1));
    a->setScale(2, 2, 2);
    b->setOrientation(Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_X));
    ASSERT_EQ(run("dulo.move{'a', 'b'}"), "ok");
    expect_near(Ogre::Vector3(-4, 5, 60), a->getPosition());
    expect_near(b->getOrientation(), a->getOrientation());
    expect_near(Ogre::Vector3(2, 2, 2), a->getScale());
    scene.getRootSceneNode()->_update(true, false);
    // The child sits at its offset (0, 0, 1) scaled to (0, 0, 2) and turned by `a`'s new
    // orientation.
    expect_near(a->_getDerivedPosition() + a->getOrientation() * Ogre::Vector3(0, 0, 2), child->_getDerivedPosition());
    expect_near(Ogre::Vector3(-4, 5, 60), b->getPosition());
    // Moving a node onto itself leaves its position unchanged.
    ASSERT_EQ(run("dulo.move{'b', 'b'}"), "ok");
    expect_near(Ogre::Vector3(-4, 5, 60), b->getPosition());
}

TEST_F(MovementCallsTest, AttachHangsTheCameraAndDetachTakesItOff)
{
    // A position and auto-tracking are set first so that the attach can be seen clearing both.
    placement::set_position(*main, Ogre::Vector3(5, 5, 5));
    placement::set_auto_tracking(*main, true, b, Ogre::Vector3(1, 1, 1));
    for (int round = 0; round < 2; ++round) { // a second time onto the node it hangs on
        SCOPED_TRACE(round);
        // On attach the camera hangs on `b` at zero offset with no tracking target, faces from `b`
        // toward the origin, and the orbit camera stops turning the globe.
        ASSERT_EQ(run("dulo.attach{'main', 'b'}"), "ok");
        EXPECT_EQ(main->getParentSceneNode(), b);
        expect_near(Ogre::Vector3::ZERO, placement::get_position(*main));
        EXPECT_EQ(placement::get_auto_track_target(*main), nullptr);
        expect_near(-b->getPosition().normalisedCopy(), camera_direction());
        EXPECT_FALSE(orbit_camera_on());
        placement::set_position(*main, Ogre::Vector3(5, 5, 5));
    }
    // Detach leaves the camera on no node, and the orbit camera stays off.
    ASSERT_EQ(run("dulo.detach{'main'}"), "ok");
    EXPECT_EQ(main->getParentSceneNode(), nullptr);
    EXPECT_FALSE(orbit_camera_on());
    ASSERT_EQ(run("dulo.detach{'main'}"), "ok") << "a camera on no node stays so";
}

TEST_F(MovementCallsTest, RelocateTurnsTheRigTowardsTheDestinationAndHandsTheViewBack)
{
    struct Case {
        const char* where;
        Ogre::Vector3 destination;
        float pitch_degrees;
    };
    const Case cases[] = {
        {"at the core", Ogre::Vector3::ZERO, 0},
        {"straight above", Ogre::Vector3(0, 250, 0), 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The camera hangs on `a` at (0, 0, 7) before relocating, and is expected to keep that
        // local offset on `b`.
        ASSERT_EQ(run("dulo.attach{'main', 'a'}"), "ok");
        placement::set_position(*main, Ogre::Vector3(0, 0, 7));
        b->setPosition(c.destination);
        ASSERT_EQ(run("dulo.relocate{'main', 'b', 'b'}"), "ok");
        // The core is expected to yaw 90 degrees about -Y and then pitch by the case's angle about
        // X. The orbit camera's pitch and yaw must match, and it drives the view again.
        const Ogre::Quaternion expected =
            Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::NEGATIVE_UNIT_Y) *
            Ogre::Quaternion(Ogre::Degree(c.pitch_degrees), Ogre::Vector3::UNIT_X);
        expect_near(expected, core->getOrientation());
        EXPECT_EQ(main->getParentSceneNode(), b);
        expect_near(Ogre::Vector3(0, 0, 7), placement::get_position(*main));
        EXPECT_NEAR(satellite.get_pitch().valueDegrees(), c.pitch_degrees, 1e-3);
        EXPECT_NEAR(satellite.get_yaw().valueDegrees(), 90.0, 1e-3);
        EXPECT_TRUE(orbit_camera_on());
    }
}

} // namespace
