#include "frontend/scriptable/window/pox.h"

#include "frontend/scriptable/window/detail/movable_arguments.h"
#include "scene/world_bounds.h"

#include <OGRE/OgreSceneNode.h>

#include <utility>
#include <vector>

namespace Scriptable {
namespace {

// The marker's signals and the event names a waiting task receives, in
// connection order.
const struct {
    sigc::signal<void> Movable::Gizmo::*signal;
    const char* name;
} events[] = {
    {&Movable::Gizmo::pressed, "pressed"}, {&Movable::Gizmo::released, "released"},
    {&Movable::Gizmo::entered, "entered"}, {&Movable::Gizmo::left, "left"},
    {&Movable::Gizmo::moved, "moved"},
};

// How far out from its target node a marker stands.
constexpr Ogre::Real lift = 6.0f;

} // namespace

Pox::Pox(Movable::Manager& manager, Ogre::SceneManager& scene, std::string node_name, std::string prefix,
         std::string mesh, double size, std::string material)
    : Movable::Pox(manager, scene, std::move(node_name), std::move(prefix), std::move(mesh), std::move(material))
{
    Ogre::SceneNode& node = get_node();
    node.setFixedYawAxis(true, Ogre::Vector3::UNIT_Y);
    node.lookAt(Ogre::Vector3::ZERO, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    // Lifted along its own axis and sized, as translating in its own space
    // and scaling do, both at once within the world's bounds.
    const Ogre::Vector3 lifted = node.getPosition() + node.getOrientation() * Ogre::Vector3(0, 0, lift);
    const auto factor = static_cast<float>(size);
    const Ogre::Vector3 scale =
        factor != 1.0f ? node.getScale() * Ogre::Vector3(factor, factor, 0.0f) : node.getScale();
    world_bounds::check(node, lifted, scale, {"CreateMapThingCall: size", size});
    node.setPosition(lifted);
    node.setScale(scale);
}

void Pox::on_wait()
{
    waited.open([this](std::vector<sigc::connection>& connections) {
        for (const auto& event : events) {
            const char* name = event.name;
            connections.push_back((this->*event.signal).connect([this, name] { signal(name); }));
        }
    });
}

void Pox::cancel_wait()
{
    waited.close();
}

void Pox::describe(lua_State* L, Coro::stackcheck& guard)
{
    push_description(L, guard, get_node().getName());
    const std::string& target = get_node_name();
    lua_pushlstring(L, target.data(), target.size());
    lua_setfield(L, -2, "target_node");
    detail::set_coordinates(L, get_position());
}

} // namespace Scriptable
