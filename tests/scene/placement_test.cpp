// Cameras and lights placed relative to their nodes, looking at a global
// point and tracking a node, on a scene manager without a window.

#include "scene/placement.h"
#include "support/headless_scene.h"
#include "support/near_checks.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreLight.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

namespace {

class PlacementTest : public ::testing::Test {
protected:
    HeadlessScene headless;
    Ogre::SceneManager* scene = headless.scene;
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("holder", Ogre::Vector3(0, 0, 100));
};

TEST_F(PlacementTest, CameraPositionIsRelativeToItsNodeAndLooksAtAGlobalPoint)
{
    Ogre::Camera* camera = scene->createCamera("c");
    node->attachObject(camera);
    placement::set_position(*camera, Ogre::Vector3(10, 0, 0));
    expect_near(Ogre::Vector3(10, 0, 0), placement::get_position(*camera));
    expect_near(Ogre::Vector3(10, 0, 100), camera->getDerivedPosition());

    placement::look_at(*camera, Ogre::Vector3::ZERO);
    expect_near(Ogre::Vector3(-10, 0, -100).normalisedCopy(), camera->getDerivedDirection());

    placement::set_orientation(*camera, Ogre::Quaternion::IDENTITY);
    EXPECT_TRUE(placement::get_orientation(*camera).equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-4f)));
}

TEST_F(PlacementTest, CameraTrackingTakesTargetAndOffsetAndForgetsThemWhenOff)
{
    Ogre::Camera* camera = scene->createCamera("c");
    node->attachObject(camera);
    Ogre::SceneNode* target = scene->getRootSceneNode()->createChildSceneNode("target");
    placement::set_auto_tracking(*camera, true, target, Ogre::Vector3(1, 2, 3));
    EXPECT_EQ(target, placement::get_auto_track_target(*camera));
    expect_near(Ogre::Vector3(1, 2, 3), placement::get_auto_track_offset(*camera));

    placement::set_auto_tracking(*camera, false, nullptr, Ogre::Vector3::ZERO);
    EXPECT_EQ(nullptr, placement::get_auto_track_target(*camera));
}

TEST_F(PlacementTest, LightPositionAndDirectionAreItsOwn)
{
    Ogre::Light* light = scene->createLight("l");
    node->attachObject(light);
    placement::set_position(*light, Ogre::Vector3(0, 5, 0));
    placement::set_direction(*light, Ogre::Vector3(0, -1, 0));
    expect_near(Ogre::Vector3(0, 5, 0), placement::get_position(*light));
    expect_near(Ogre::Vector3(0, -1, 0), placement::get_direction(*light));
    expect_near(Ogre::Vector3(0, 5, 100), light->getDerivedPosition());
}

// The engine refuses an object that already hangs on a node, and one whose
// name another object of the node has; either stays where it was, and the
// graph stays whole for the scene's teardown.
TEST_F(PlacementTest, RefusedAttachLeavesTheObjectWhereItWas)
{
    Ogre::SceneNode* other = scene->getRootSceneNode()->createChildSceneNode("other");
    Ogre::Light* hung = scene->createLight("hung");
    node->attachObject(hung);
    other->attachObject(scene->createCamera("taken"));
    Ogre::Light* loose = scene->createLight("taken");

    const struct {
        Ogre::MovableObject* object;
        Ogre::SceneNode* target;
        Ogre::SceneNode* parent; // where the object hangs before and after
    } cases[] = {
        {hung, other, node},
        {hung, node, node},
        {loose, other, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->getName() + " on " + c.target->getName());
        EXPECT_THROW(placement::attach(*c.object, *c.target, "test"), Ogre::Exception);
        EXPECT_EQ(c.object->getParentSceneNode(), c.parent);
        EXPECT_EQ(c.object->isAttached(), c.parent != nullptr);
    }
    EXPECT_EQ(node->getAttachedObjects().size(), 1u);
    EXPECT_EQ(other->getAttachedObjects().size(), 1u);

    // The object moves once it hangs nowhere.
    node->detachObject(hung);
    placement::attach(*hung, *other, "test");
    EXPECT_EQ(hung->getParentSceneNode(), other);
}

} // namespace
