// dulo.create_gizmo: the failures in the order of their checks, the marker's
// place on its target node, the two counts of handles, describe and destroy.

#include "marker_tasks.h"
#include "plain_waitable.h"

#include "support/near_checks.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <gmock/gmock.h>

#include <string>

namespace {

class CreateGizmo : public MarkerTasks {
protected:
    CreateGizmo()
    {
        world.scene->getRootSceneNode()->createChildSceneNode("target", Ogre::Vector3(0, 0, -10));
    }

    // A marker's node name as its number makes it.
    static std::string numbered(const std::string& prefix, std::uint64_t number)
    {
        return prefix + "_" + std::to_string(number);
    }
};

} // namespace

// Each failure ends the task with its message; those found before the marker
// is built use up neither handle, a missing node or mesh one of each.
TEST_F(CreateGizmo, FailuresEndTheTaskInTheOrderOfTheChecks)
{
    using ::testing::Eq;
    using ::testing::HasSubstr;
    const auto refused_size = Eq("CreateMapThingCall: size param must be > 0");
    const auto not_a_table = Eq("CreateMapThingCall: expected table");
    const struct {
        const char* argument;
        ::testing::Matcher<std::string> message;
        bool uses_handles;
    } cases[] = {
        {"5", not_a_table, false},
        {"", not_a_table, false},
        {"'pox'", not_a_table, false},
        {"fields{type = none, mesh = none}", Eq("CreateMapThingCall: type param is mandatory"), false},
        {"fields{mesh = none}", Eq("CreateMapThingCall: mesh param is mandatory"), false},
        {"fields{node = none}", Eq("CreateMapThingCall: node param is mandatory"), false},
        {"fields{material = none}", Eq("CreateMapThingCall: material param is mandatory"), false},
        {"fields{size = 0}", refused_size, false},
        {"fields{size = -1}", refused_size, false},
        {"fields{size = none}", refused_size, false},
        {"fields{size = 0/0}", refused_size, false},
        // Above 0 as a double, 0 as a float.
        {"fields{size = 1e-50}", refused_size, false},
        {"fields{size = -math.huge}", refused_size, false},
        // Above 0, but beyond what the scene takes as a float.
        {"fields{size = math.huge}", Eq("CreateMapThingCall: size is not a finite number: inf"), false},
        {"fields{size = 3.5e38}", Eq("CreateMapThingCall: size is not a finite number: 3.5e+38"), false},
        // Every field is read before any check.
        {"fields{mesh = 5}", Eq("expected string"), false},
        {"fields{type = none, size = '2'}", Eq("expected number"), false},
        {"fields{type = none, material = true}", Eq("expected string"), false},
        // The scene manager is looked up before the type is checked; the
        // rendering engine's error names it.
        {"fields{sm = 'nowhere', type = 'disc'}", HasSubstr("SceneManager instance with name 'nowhere' not found"),
         false},
        {"fields{sm = none}", HasSubstr("SceneManager instance with name '' not found"), false},
        {"fields{type = 'disc'}", Eq("CreateMapThingCall: type disc unimplemented."), false},
        {"fields{node = 'nowhere'}", Eq("Movable::Gizmo() no node named: nowhere"), true},
        {"fields{mesh = 'nowhere.mesh'}", Eq("Pox: Mesh does not exist: nowhere.mesh"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const std::uint64_t handle = Coro::Waitable::next_handle;
        const std::uint64_t number = Movable::Gizmo::next_movable_handle;
        EXPECT_THAT(run("result = dulo.create_gizmo(" + std::string(c.argument) + ")"), c.message);
        EXPECT_EQ(Coro::Waitable::next_handle, handle + c.uses_handles);
        EXPECT_EQ(Movable::Gizmo::next_movable_handle, number + c.uses_handles);
        EXPECT_THROW(waits->get_waitable(handle), std::runtime_error);
    }
}

// The marker stands 6 units out from its target, away from the scene's
// origin, in the target's own space; its scale is the target's, times
// (size, size, 0) when the size is not 1.
TEST_F(CreateGizmo, MarkersStandOutFromTheirTargetFacingAway)
{
    const Ogre::Quaternion unturned = Ogre::Quaternion::IDENTITY;
    const Ogre::Quaternion quarter_about_z(Ogre::Degree(90), Ogre::Vector3::UNIT_Z);
    const struct {
        const char* node;
        Ogre::Vector3 position;
        Ogre::Quaternion orientation;
        Ogre::Real scale;
        const char* size;
        Ogre::Vector3 described;
        Ogre::Vector3 marker_scale;
    } cases[] = {
        {"plain", {3, 0, 4}, unturned, 1, "1", {3.6f, 0, 4.8f}, {1, 1, 1}},
        {"north", {0, 10, 0}, unturned, 1, "1", {0, 6, 0}, {1, 1, 1}},
        {"south", {0, -250, 0}, unturned, 1, "1", {0, -6, 0}, {1, 1, 1}},
        {"below", {0, -250, 1e-3f}, unturned, 1, "1", {0, -6, 0}, {1, 1, 1}},
        // The world's outward direction +X, seen from a target turned by a
        // quarter about Z, is its -Y.
        {"turned", {10, 0, 0}, quarter_about_z, 1, "1", {0, -6, 0}, {1, 1, 1}},
        {"scaled", {0, 0, -10}, unturned, 2, "1", {0, 0, -6}, {2, 2, 2}},
        {"sized", {0, 0, -10}, unturned, 2, "3", {0, 0, -6}, {6, 6, 0}},
        {"small", {-8, 6, 0}, unturned, 1, "0.5", {-4.8f, 3.6f, 0}, {0.5f, 0.5f, 0}},
        // At the origin no direction leads away from it: the marker keeps
        // its target's axes.
        {"centre", {0, 0, 0}, unturned, 1, "1", {0, 0, 6}, {1, 1, 1}},
    };
    Ogre::SceneNode* root = world.scene->getRootSceneNode();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        Ogre::SceneNode* target = root->createChildSceneNode(c.node, c.position, c.orientation);
        target->setScale(Ogre::Vector3(c.scale));
        ASSERT_EQ("nil", run("m = dulo.create_gizmo(fields{node = '" + std::string(c.node) + "', size = " + c.size +
                             "}) d = dulo.describe(m)"));
        const Scriptable::Pox& made = marker("m");
        const auto number = [&](const char* key) {
            lua_State* L = sched.state();
            lua_getglobal(L, "d");
            lua_getfield(L, -1, key);
            const auto value = static_cast<Ogre::Real>(lua_tonumber(L, -1));
            lua_pop(L, 2);
            return value;
        };
        expect_near(c.described, Ogre::Vector3(number("x"), number("y"), number("z")));
        expect_near(c.described, made.get_position());
        expect_near(c.marker_scale, made.get_scale());
        // Its own +Z points away from the origin.
        const Ogre::SceneNode& node = made.get_node();
        expect_near(node._getDerivedPosition().normalisedCopy(),
                    node._getDerivedOrientation() * Ogre::Vector3::UNIT_Z);
        EXPECT_EQ(numbered(c.node, made.Movable::Gizmo::handle), node.getName());
        EXPECT_EQ(node.getParentSceneNode(), target);
        const std::string entity = numbered("pox_marker", made.Movable::Gizmo::handle);
        ASSERT_TRUE(world.scene->hasEntity(entity));
        EXPECT_EQ(world.scene->getEntity(entity)->getParentSceneNode(), &node);
    }
}

// The task receives the waitable's handle; the names carry the marker's own
// number, which counts apart from it.
TEST_F(CreateGizmo, HandlesAndMarkerNumbersCountApart)
{
    ASSERT_EQ("nil", run("first = dulo.create_gizmo(fields{})"));
    const std::uint64_t first = marker("first").Waitable::handle;
    const std::uint64_t number = marker("first").Movable::Gizmo::handle;
    waits->add_waitable(std::make_shared<PlainWaitable>());
    EXPECT_EQ("Movable::Gizmo() no node named: nowhere", run("dulo.create_gizmo(fields{node = 'nowhere'})"));
    ASSERT_EQ("nil", run("second = dulo.create_gizmo(fields{})"));
    const Scriptable::Pox& second = marker("second");
    EXPECT_EQ(first + 3, second.Waitable::handle);
    EXPECT_EQ(number + 2, second.Movable::Gizmo::handle);
    EXPECT_EQ(numbered("target", number + 2), second.get_node().getName());
    EXPECT_EQ(numbered("pox_marker", number + 2), second.entity_name);
}

// describe gives exactly its six keys; destroy takes the entity away and
// leaves the marker's node, empty.
TEST_F(CreateGizmo, DescribeAndDestroy)
{
    ASSERT_EQ("nil", run("m = dulo.create_gizmo(fields{})"));
    const std::uint64_t handle = marker("m").Waitable::handle;
    const std::string node = numbered("target", marker("m").Movable::Gizmo::handle);
    const std::string entity = marker("m").entity_name;
    EXPECT_EQ("{handle=" + std::to_string(handle) + ",name=" + node + ",target_node=target,x=0,y=0,z=-6}",
              run("result = show(dulo.describe(m))"));
    EXPECT_EQ("nil", run("dulo.destroy(m)"));
    EXPECT_THROW(waits->get_waitable(handle), std::runtime_error);
    EXPECT_FALSE(world.scene->hasEntity(entity));
    ASSERT_TRUE(world.scene->hasSceneNode(node));
    EXPECT_EQ(0u, world.scene->getSceneNode(node)->numAttachedObjects());
}
