// Globe markers: their nodes, entities and materials, and picking them with
// the pointer through camera "main" on a scene without a window.

#include "scene/pox.h"
#include "support/marker_scene.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreSubEntity.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Movable::Pox;

// The five signals of a marker with the names the tests record them by.
const std::pair<sigc::signal<void> Movable::Gizmo::*, const char*> marker_signals[] = {
    {&Movable::Gizmo::pressed, "pressed"}, {&Movable::Gizmo::released, "released"},
    {&Movable::Gizmo::entered, "entered"}, {&Movable::Gizmo::left, "left"},
    {&Movable::Gizmo::moved, "moved"},
};

// Markers are made through marker(), and each of their five signals appends "name:event" to
// events, so tests compare the ordered history. markers is declared last and so destroyed first,
// while world and its manager still exist.
class MarkersTest : public ::testing::Test {
protected:
    // A marker named `name` in the records, on a node of that name placed
    // with MarkerScene::place, its entity named with `prefix`.
    Pox& marker(const char* name, Ogre::Real distance, Ogre::Real x = 0, const std::string& prefix = "flag")
    {
        // Puts the named node at the given distance and sideways offset. The Pox then hangs its
        // own numbered child node and entity from it.
        world.place(name, distance, x);
        markers.push_back(std::make_unique<Pox>(world.manager, *world.scene, name, prefix, MarkerScene::mesh, ""));
        Pox& made = *markers.back();
        for (const auto& [signal, event] : marker_signals)
            (made.*signal).connect([this, name, event = event] { events.push_back(std::string(name) + ":" + event); });
        return made;
    }

    // The pixel on the scene's viewport where the marker's node appears.
    std::pair<unsigned, unsigned> at(const Pox& marker) const { return world.pixel_of(marker.get_node()); }

    bool move(std::pair<unsigned, unsigned> pixel)
    {
        // Each dispatch first updates the scene, so node positions are current before the pointer
        // is tested. Each returns what the manager reports: true over a pickable marker, as the
        // tests show.
        world.update();
        return world.manager.dispatch_mouse_moved(pixel.first, pixel.second, world.scene, world.camera);
    }
    bool press(std::pair<unsigned, unsigned> pixel)
    {
        world.update();
        return world.manager.dispatch_mouse_pressed(pixel.first, pixel.second, world.scene, world.camera);
    }
    bool release(std::pair<unsigned, unsigned> pixel)
    {
        world.update();
        return world.manager.dispatch_mouse_released(pixel.first, pixel.second, world.scene, world.camera);
    }

    // The records since the last call.
    std::vector<std::string> taken()
    {
        // Hands back the records and leaves events empty for the next batch.
        return std::exchange(events, {});
    }

    // A pixel that shows no object.
    const std::pair<unsigned, unsigned> empty{2, 2};

    MarkerScene world;
    std::vector<std::string> events;
    std::vector<std::unique_ptr<Pox>> markers;
};

using Events = std::vector<std::string>;

TEST_F(MarkersTest, HoverEntersMovesAndLeavesOnce)
{
    const Pox& a = marker("a", 100);
    const auto inside = at(a);
    EXPECT_TRUE(move(inside));
    // One pixel to the right is still on the marker, so this is a move, not a new enter.
    EXPECT_TRUE(move({inside.first + 1, inside.second}));
    EXPECT_TRUE(move(inside));
    EXPECT_FALSE(move(empty));
    // A second move over empty space records nothing, because the marker was already left.
    EXPECT_FALSE(move(empty));
    EXPECT_EQ((Events{"a:entered", "a:moved", "a:moved", "a:left"}), taken());
}

TEST_F(MarkersTest, MovingStraightOntoAnotherMarkerEntersItAndLeavesTheFirstSilently)
{
    Pox& a = marker("a", 100, -30);
    const Pox& b = marker("b", 100, 30);
    move(at(a));
    // The highlight on a is turned on by hand. Moving onto b must clear it without recording
    // "a:left".
    a.get_node().showBoundingBox(true);
    EXPECT_TRUE(move(at(b)));
    EXPECT_FALSE(a.get_node().getShowBoundingBox());
    move(empty);
    EXPECT_EQ((Events{"a:entered", "b:entered", "b:left"}), taken());
}

TEST_F(MarkersTest, PressesSkipPoxMarkersButAlwaysSetTheButtonDown)
{
    struct Case {
        const char* name;
        const char* prefix;
        bool hit;
    } cases[] = {
        {"p", "pox_marker", false},
        {"f", "flag", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const Pox& m = marker(c.name, 100, 0, c.prefix);
        // mouse_down is reset per case so that each case checks its own press.
        world.manager.mouse_down = false;
        EXPECT_EQ(c.hit, press(at(m)));
        EXPECT_TRUE(world.manager.mouse_down);
        // A pressed marker becomes the hovered one: the next move over it is a move.
        move(at(m));
        const std::string name = c.name;
        // A pox marker takes no press, so it is not hovered yet and the following move enters it.
        EXPECT_EQ(c.hit ? (Events{name + ":pressed", name + ":moved"}) : Events{name + ":entered"}, taken());
        // Destroying the marker and moving to empty space, then draining the records, gives the
        // next case a clean start.
        markers.clear();
        move(empty);
        taken();
    }
}

TEST_F(MarkersTest, AReleaseOverAMarkerAfterAPressElsewhereIsReleased)
{
    const Pox& m = marker("m", 100, 0, "pox_marker");
    // A press on empty space is not a hit, yet it still sets the button down. The later release
    // over the pox marker is still delivered to it.
    EXPECT_FALSE(press(empty));
    EXPECT_TRUE(world.manager.mouse_down);
    EXPECT_TRUE(release(at(m)));
    EXPECT_FALSE(world.manager.mouse_down);
    press(at(m));
    // A press on a pox marker records nothing, and a release over empty space records nothing
    // either.
    EXPECT_FALSE(release(empty));
    EXPECT_FALSE(world.manager.mouse_down);
    EXPECT_EQ((Events{"m:released"}), taken());
}

TEST_F(MarkersTest, OnlyMarkersNearerThanThePickDistanceArePicked)
{
    const struct {
        Ogre::Real distance;
        bool picked;
    } cases[] = {{100, true}, {1840, true}, {1860, false}, {5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const std::string name = "at" + std::to_string(static_cast<int>(c.distance));
        const Pox& m = marker(name.c_str(), c.distance);
        world.update();
        EXPECT_EQ(c.picked, world.manager.scene_query(at(m).first, at(m).second, world.scene, world.camera, false) ==
                                &m);
        markers.clear();
    }
}

TEST_F(MarkersTest, FurnitureAndTextValuesInFrontDoNotHideAMarker)
{
    // Markers whose names mark the scene's cameras, sky and atmosphere.
    for (const char* prefix : {"gcam", "rcam", "SkyBox", "my_camera", "globe/Atmosphere"})
        marker(prefix, 50, 0, prefix);
    // A scene entity with the text value of the scene file.
    Ogre::Entity* rock = world.scene->createEntity("rock", MarkerScene::mesh);
    // A string user value, as the scene file gives its entities.
    rock->getUserObjectBindings().setUserAny(Ogre::Any(std::string("region 3")));
    world.place("rock", 70)->attachObject(rock);
    const Pox& behind = marker("behind", 100);

    // Both the move and the press pass over everything at distances 50 and 70 and reach the marker
    // at 100.
    EXPECT_TRUE(move(at(behind)));
    EXPECT_TRUE(press(at(behind)));
    EXPECT_EQ((Events{"behind:entered", "behind:pressed"}), taken());
}

TEST_F(MarkersTest, DestroyingTheHoveredMarkerForgetsIt)
{
    marker("a", 100);
    // Clearing the markers destroys the hovered one. The next move must neither report a hit nor
    // record "a:left".
    move(at(*markers.back()));
    markers.clear();
    EXPECT_FALSE(move(empty));
    EXPECT_EQ((Events{"a:entered"}), taken());
}

TEST_F(MarkersTest, AMarkerHangsOnANumberedChildNodeWithItsParentsScale)
{
    // The counter is reset so the first marker gets handle 1. The handle numbers both the child
    // node "<parent>_<n>" and the entity "<prefix>_<n>".
    Movable::Gizmo::next_movable_handle = 0;
    world.scene->getSceneNode("globe/globe_rootNode")->setScale(2, 3, 4);
    const Pox first(world.manager, *world.scene, "globe/globe_rootNode", "pox_marker", MarkerScene::mesh, "");
    EXPECT_EQ(1u, first.handle);
    EXPECT_EQ("pox_marker_1", first.entity_name);
    EXPECT_EQ("globe/globe_rootNode_1", first.get_node().getName());
    EXPECT_EQ("globe/globe_rootNode", first.get_node_name());
    EXPECT_EQ(world.scene->getSceneNode("globe/globe_rootNode"), first.get_node().getParent());
    // The scale reported is the parent node's scale (2, 3, 4), and the position is the child's
    // zero offset.
    EXPECT_EQ(Ogre::Vector3(2, 3, 4), first.get_scale());
    EXPECT_EQ(Ogre::Vector3::ZERO, first.get_position());
    EXPECT_EQ(&first.get_node(), world.scene->getEntity("pox_marker_1")->getParentSceneNode());
}

TEST_F(MarkersTest, FailedMarkersThrowAndUseUpTheirNumber)
{
    const struct {
        const char* node;
        const char* mesh;
        const char* message;
        bool node_left;
    } cases[] = {
        {"nowhere", MarkerScene::mesh, "Movable::Gizmo() no node named: nowhere", false},
        {"globe/globe_rootNode", "none.mesh", "Pox: Mesh does not exist: none.mesh", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The number is used up even when construction throws, so the next handle is counter + 1
        // either way.
        const std::uint64_t number = Movable::Gizmo::next_movable_handle + 1;
        try {
            // A temporary that is expected to throw from its constructor.
            Pox(world.manager, *world.scene, c.node, "pox_marker", c.mesh, "");
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(c.message, e.what());
        }
        EXPECT_EQ(number, Movable::Gizmo::next_movable_handle);
        const std::string node = std::string(c.node) + "_" + std::to_string(number);
        // A missing node leaves no numbered child behind. A missing mesh leaves the child node,
        // with nothing attached. Neither case leaves an entity.
        ASSERT_EQ(c.node_left, world.scene->hasSceneNode(node));
        if (c.node_left) {
            EXPECT_EQ(0u, world.scene->getSceneNode(node)->numAttachedObjects());
        }
        EXPECT_FALSE(world.scene->hasEntity("pox_marker_" + std::to_string(number)));
    }
}

TEST_F(MarkersTest, MaterialNamesReachOnlyPoxMarkerEntities)
{
    // Both materials are created up front, so that setting either name on an entity can resolve
    // it.
    Ogre::MaterialManager::getSingleton().create("test/given", "General");
    Ogre::MaterialManager::getSingleton().create("test/set", "General");
    const struct {
        const char* prefix;
        const char* shown;
    } cases[] = {{"pox_marker", "test/set"}, {"other", "test/given"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        Pox m(world.manager, *world.scene, "globe/globe_rootNode", c.prefix, MarkerScene::mesh, "test/given");
        const Ogre::Entity* entity = world.scene->getEntity(m.entity_name);
        // At creation the entity wears the given material, while get_material_name starts empty.
        EXPECT_EQ("test/given", entity->getSubEntity(0)->getMaterialName());
        EXPECT_EQ("", m.get_material_name());
        m.set_material_name("test/set");
        EXPECT_EQ("test/set", m.get_material_name());
        // The new name is always recorded, but only a "pox_marker" entity actually wears it.
        EXPECT_EQ(c.shown, entity->getSubEntity(0)->getMaterialName());
    }
}

TEST_F(MarkersTest, ADestroyedMarkerTakesItsEntityAndLeavesItsNode)
{
    std::string node;
    std::string entity;
    {
        // Destroying the Pox at the end of this block removes its entity, but leaves its numbered
        // node in the scene with nothing attached.
        const Pox m(world.manager, *world.scene, "globe/globe_rootNode", "pox_marker", MarkerScene::mesh, "");
        node = m.get_node().getName();
        entity = m.entity_name;
        ASSERT_TRUE(world.scene->hasEntity(entity));
    }
    EXPECT_FALSE(world.scene->hasEntity(entity));
    ASSERT_TRUE(world.scene->hasSceneNode(node));
    EXPECT_EQ(0u, world.scene->getSceneNode(node)->numAttachedObjects());
}

} // namespace
