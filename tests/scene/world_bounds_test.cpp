// The world's bounds over a chain of nodes with a camera at its end, on a
// scene manager without a window: what the scale and place of every node
// above an object do to its world box, and what is left of a refusal.

#include "scene/camera_lens.h"
#include "scene/world_bounds.h"
#include "support/headless_scene.h"
#include "support/test_support.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The root's child "a", its child "b" and b's child "c", which carries a
// camera whose own box is about a thousand units across (near 1, far 1000).
class WorldBoundsTest : public ::testing::Test {
protected:
    WorldBoundsTest()
    {
        camera->setNearClipDistance(1);
        camera->setFarClipDistance(1000);
        c->attachObject(camera);
    }

    // "taken", or the one warning that refused `node` at `position` with
    // `scale`, without its place in the code.
    static std::string outcome(Ogre::SceneNode& node, const Ogre::Vector3& position, const Ogre::Vector3& scale)
    {
        ClogCapture clog;
        if (world_bounds::place(node, position, scale, {node.getName(), scale.x}))
            return "taken";
        const std::string warning = clog.text();
        EXPECT_EQ(1u, count_of(warning, "\n")) << warning;
        return warning.substr(warning.find('\t') + 1);
    }

    HeadlessScene headless;
    Ogre::SceneNode* a = headless.scene->getRootSceneNode()->createChildSceneNode("a");
    Ogre::SceneNode* b = a->createChildSceneNode("b");
    Ogre::SceneNode* c = b->createChildSceneNode("c");
    Ogre::Camera* camera = headless.scene->createCamera("camera");
};

// Scales multiply down the chain and scale the places below them; each step
// keeps what the steps before it left, and a refused one changes nothing.
TEST_F(WorldBoundsTest, EveryNodeAboveAnObjectScalesItsWorldBox)
{
    const std::string refused = " overflows the world's bounds: ";
    const struct {
        const char* what;
        Ogre::SceneNode* node;
        Ogre::Vector3 position;
        Ogre::Vector3 scale;
        // "taken", or the start of the refusal.
        std::string outcome;
    } steps[] = {
        {"b large", b, Ogre::Vector3::ZERO, Ogre::Vector3(1e16f, 1, 1), "taken"},
        {"a as large", a, Ogre::Vector3::ZERO, Ogre::Vector3(1e16f, 1, 1), "a" + refused},
        {"a less large", a, Ogre::Vector3::ZERO, Ogre::Vector3(1e10f, 1, 1), "taken"},
        {"c away along the scale", c, Ogre::Vector3(1e6f, 0, 0), Ogre::Vector3::UNIT_SCALE, "c" + refused},
        {"c away across it", c, Ogre::Vector3(0, 1e6f, 0), Ogre::Vector3::UNIT_SCALE, "taken"},
        {"b turned, flat", b, Ogre::Vector3::ZERO, Ogre::Vector3(1e16f, 1, 0), "taken"},
    };
    b->setOrientation(Ogre::Quaternion(Ogre::Degree(45), Ogre::Vector3::UNIT_Z));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const Ogre::Vector3 position = step.node->getPosition();
        const Ogre::Vector3 scale = step.node->getScale();
        EXPECT_EQ(step.outcome, outcome(*step.node, step.position, step.scale).substr(0, step.outcome.size()));
        if (step.outcome != "taken") {
            EXPECT_EQ(position, step.node->getPosition());
            EXPECT_EQ(scale, step.node->getScale());
        }
    }
    // What the next frame asks of them.
    headless.scene->getRootSceneNode()->_update(true, false);
    const Ogre::AxisAlignedBox& box = camera->getWorldBoundingBox(true);
    EXPECT_FALSE(box.getMinimum().isNaN() || box.getMaximum().isNaN());
}

// A lens is checked in world terms from the camera's settings, though the
// box the camera holds is the one of the last frame.
TEST_F(WorldBoundsTest, ALensIsCheckedThroughTheScaleOfItsNodes)
{
    camera->setFrustumOffset(0, 1);
    headless.scene->getRootSceneNode()->_update(true, false);
    EXPECT_EQ("taken", outcome(*b, Ogre::Vector3::ZERO, Ogre::Vector3(1e20f, 1e20f, 1e20f)));
    // An offset of 1 at focal length 1e-20 puts the near plane's edge 1e20
    // out, the far plane's 1e23: beyond in world terms, within on its own.
    EXPECT_THROW(camera_lens::set(*camera, camera_lens::setting::focal_length, 1e-20, "focal length"),
                 std::runtime_error);
    EXPECT_EQ(1, camera->getFocalLength());
    EXPECT_EQ("taken", outcome(*b, Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_SCALE));
    camera_lens::set(*camera, camera_lens::setting::focal_length, 1e-20, "focal length");
    EXPECT_NE("taken", outcome(*b, Ogre::Vector3::ZERO, Ogre::Vector3(1e20f, 1e20f, 1e20f)));
}

} // namespace
