// The movable module as scripts call it, through a script host, on markers
// that stand in for the ones scripts make (waitables that are markers) and
// on markers that scripts make.

#include "marker_tasks.h"
#include "plain_waitable.h"

#include "frontend/scriptable/window/movable_module.h"
#include "scene/pox.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSubEntity.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A marker that tasks can hold by handle.
class TestMarker : public Coro::Waitable, public Movable::Pox {
public:
    // Attaches the marker under globe/globe_rootNode with the entity prefix pox_marker and the
    // scene's mesh; describe reports its node as globe/globe_rootNode_ followed by its Pox handle.
    TestMarker(Movable::Manager& manager, Ogre::SceneManager& scene)
        : Pox(manager, scene, "globe/globe_rootNode", "pox_marker", MarkerScene::mesh, "")
    {
    }
    // Both wait hooks do nothing: these tests only look the marker up by handle.
    void on_wait() override {}
    void cancel_wait() override {}
};

// Adds the movable module over the marker scene, the waitables and the marker manager; the global
// marker names a TestMarker, and other names a waitable that is no marker.
class MovableTest : public MarkerTasks {
protected:
    MovableTest()
    {
        sched.register_module([this](lua_State* L) { luaopen_movable(L, *world.scene, *waits, world.manager); });
        // marker is a member, so it is built before this body runs and can be registered here.
        set_global("marker", waits->add_waitable(marker));
        set_global("other", other);
    }

    // The text with "{marker}", "{other}" and "{n}" (the marker's own number)
    // replaced.
    std::string filled(std::string text) const
    {
        // The marker carries two numbers: Waitable::handle, which scripts pass as marker, and
        // Pox::handle, which ends its node's name.
        const std::pair<const char*, std::uint64_t> fields[] = {
            {"{marker}", marker->Waitable::handle}, {"{other}", other},
            {"{n}", marker->Pox::handle}};
        // Every occurrence of each field is replaced; a text without fields comes back unchanged.
        for (const auto& [field, number] : fields)
            for (std::size_t at; (at = text.find(field)) != std::string::npos;)
                text.replace(at, std::string(field).size(), std::to_string(number));
        return text;
    }

    std::shared_ptr<TestMarker> marker = std::make_shared<TestMarker>(world.manager, *world.scene);
    // Registered while the members are initialized, before the constructor body registers marker
    // and publishes both handles.
    const std::uint64_t other = waits->add_waitable(std::make_shared<PlainWaitable>());
};

// Each call in turn on one marker; results and errors as the task sees them.
TEST_F(MovableTest, CallsOnAMarker)
{
    // The cases run in order on the same marker, so each sees what the earlier ones left. Setting
    // only x = 7 keeps y = 2 and z = 3 from the line before. The table {x = '4', y = 'a', w = 9}
    // gives x 4, y 0 and z still 3, with w ignored. A table whose fields come only through __index
    // leaves the position as it was.
    const struct {
        const char* source;
        const char* result;
    } cases[] = {
        {"result = movable.get_material(marker)", ""},
        {"movable.set_material(marker, 'test/set') result = movable.get_material(marker)", "test/set"},
        {"movable.set_material(marker) result = movable.get_material(marker)", ""},
        {"movable.set_material(marker, 5) result = movable.get_material(marker)", "5"},
        {"movable.set_material(marker, nil) result = movable.get_material(marker)", ""},
        {"movable.set_material(marker, {})", "bad argument #2 to 'set_material' (string expected, got table)"},
        {"movable.set_position(marker, {x = 1, y = 2, z = 3}) result = show(movable.get_position(marker))",
         "{x=1,y=2,z=3}"},
        {"movable.set_position(marker, {x = 7}) result = show(movable.get_position(marker))", "{x=7,y=2,z=3}"},
        {"movable.set_position(marker, {x = '4', y = 'a', w = 9}) result = show(movable.get_position(marker))",
         "{x=4,y=0,z=3}"},
        {"movable.set_position(marker, setmetatable({}, {__index = function() return 8 end}))"
         " result = show(movable.get_position(marker))",
         "{x=4,y=0,z=3}"},
        {"result = show(movable.describe(marker))", "{name=globe/globe_rootNode_{n},x=4,y=0,z=3}"},
        {"movable.set_scale(marker, {x = 2, y = 3, z = 0.5}) result = show(movable.get_scale(marker))",
         "{x=2,y=3,z=0.5}"},
        {"movable.set_position(marker, 5)", "bad table value?: expected table, got number"},
        {"movable.set_scale(marker)", "bad table value?: expected table, got no value"},
        {"movable.get_position(tostring(marker))", "bad handle value?: expected number, got string"},
        {"movable.describe()", "bad handle value?: expected number, got no value"},
        {"movable.get_scale(99999)", "WaitOnCall::get_waitable() Unknown handle: 99999"},
        {"movable.get_material(2^63)", "WaitOnCall::get_waitable() Unknown handle: 9223372036854775808"},
        {"movable.set_position(other, {})", "Handle {other} was not a Movable::Gizmo"},
        // The handle as the script gave it.
        {"movable.set_material(other + 0.5)", "Handle {other}.5 was not a Movable::Gizmo"},
        {"result = show(movable.get_position(marker))", "{x=4,y=0,z=3}"},
    };
    // run answers the task's error or its global result, and filled puts the real handle numbers
    // into the expected text.
    for (const auto& c : cases)
        EXPECT_EQ(filled(c.result), run(c.source)) << c.source;
}

TEST_F(MovableTest, MaterialsReachTheMarkersEntity)
{
    Ogre::MaterialManager::getSingleton().createOrRetrieve("test/set", "General");
    // Subentity 0 of the marker's own entity, found by name, is read after the script call to see
    // the material there.
    const Ogre::SubEntity& shown = *world.scene->getEntity(marker->entity_name)->getSubEntity(0);
    run("movable.set_material(marker, 'test/set')");
    EXPECT_EQ("test/set", shown.getMaterialName());
}

// snap_node copies the position a node holds in its parent: c, a child of p at (100, 0, 0), takes
// b's (5, 6, 7) as its own local position. Both arguments must be node names; a number, including
// a marker handle, is refused and moves nothing.
TEST_F(MovableTest, SnapNodeMovesANodeOntoAnothersPlaceInItsParent)
{
    Ogre::SceneNode* root = world.scene->getRootSceneNode();
    Ogre::SceneNode* a = root->createChildSceneNode("a", Ogre::Vector3(1, 1, 1));
    root->createChildSceneNode("b", Ogre::Vector3(5, 6, 7));
    Ogre::SceneNode* c = root->createChildSceneNode("p", Ogre::Vector3(100, 0, 0))->createChildSceneNode("c");
    // Where a and c stand after each call.
    const struct {
        const char* source;
        // What run answers: the error text, or "nil" when the chunk succeeds without setting
        // result.
        const char* error;
        Ogre::Vector3 a;
        Ogre::Vector3 c;
    } cases[] = {
        {"movable.snap_node('a', 5)", "bad handle value?: expected string, got number", {1, 1, 1}, {0, 0, 0}},
        {"movable.snap_node('nowhere', 5)", "No SceneNode called [nowhere] was found", {1, 1, 1}, {0, 0, 0}},
        {"movable.snap_node('a', 'nowhere')", "No SceneNode called [nowhere] was found", {1, 1, 1}, {0, 0, 0}},
        {"movable.snap_node(marker, 'a')", "bad handle value?: expected string, got number", {1, 1, 1}, {0, 0, 0}},
        {"movable.snap_node('a', 'b')", "nil", {5, 6, 7}, {0, 0, 0}},
        {"movable.snap_node('c', 'b')", "nil", {5, 6, 7}, {5, 6, 7}},
    };
    for (const auto& step : cases) {
        EXPECT_EQ(step.error, run(step.source)) << step.source;
        EXPECT_EQ(step.a, a->getPosition()) << step.source;
        EXPECT_EQ(step.c, c->getPosition()) << step.source;
    }
}

TEST_F(MovableTest, MouseDownFollowsThePressesAndReleasesThatReachTheMarkers)
{
    // get_mouse_down follows the manager's state: a press at (2, 2) makes it true, reading it
    // twice leaves it true, and only the release makes it false.
    const char* const read = "result = tostring(movable.get_mouse_down())";
    EXPECT_EQ("false", run(read));
    world.manager.dispatch_mouse_pressed(2, 2, world.scene, world.camera);
    EXPECT_EQ("true", run(read));
    EXPECT_EQ("true", run(read));
    world.manager.dispatch_mouse_released(2, 2, world.scene, world.camera);
    EXPECT_EQ("false", run(read));
}

// The handles that create_gizmo answers name markers too.
TEST_F(MovableTest, ScriptMadeMarkers)
{
    Ogre::MaterialManager::getSingleton().createOrRetrieve("test/made", "General");
    // The node that fields{} names by default, placed at z = -10 before the marker is created on
    // it.
    world.scene->getRootSceneNode()->createChildSceneNode("target", Ogre::Vector3(0, 0, -10));
    EXPECT_EQ("{x=0,y=0,z=-6}", run("made = dulo.create_gizmo(fields{}) result = show(movable.get_position(made))"));
    EXPECT_EQ("test/made", run("movable.set_material(made, 'test/made') result = movable.get_material(made)"));
    // The marker's entity is named pox_marker_ followed by the counter's value as it stands after
    // the creation.
    const std::string entity = "pox_marker_" + std::to_string(Movable::Gizmo::next_movable_handle);
    EXPECT_EQ("test/made", world.scene->getEntity(entity)->getSubEntity(0)->getMaterialName());
}

} // namespace
