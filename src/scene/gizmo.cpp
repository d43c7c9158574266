/*
 * Each marker takes a number from a static counter, makes its own child node under a named scene
 * node, and keeps its attached objects through shared pointers whose deleter detaches and destroys
 * them. Position and scale changes go through world_bounds::place, which is given the node's other
 * current value so that only one part changes. The destructor tells the manager first, so a marker
 * the manager holds as hovered is forgotten while its node still exists.
 */
#include "scene/gizmo.h"

#include "core/logging.h"
#include "scene/movable_manager.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <stdexcept>
#include <utility>

namespace Movable {
namespace {

std::uint64_t take_handle()
{
    // Pre-increment on a counter that starts at 0, so the first marker gets 1; the number is taken
    // in the initializer list, before the node check, so a constructor that throws still uses it
    // up.
    return ++Gizmo::next_movable_handle;
}

// Detaches an object from its node and destroys it through its scene manager.
void detach_and_destroy(Ogre::MovableObject* object)
{
    // Detached before it is destroyed, so the node keeps no pointer to the destroyed object.
    object->detachFromParent();
    object->_getManager()->destroyMovableObject(object);
}

} // namespace

std::uint64_t Gizmo::next_movable_handle = 0;

Gizmo::Gizmo(Manager& manager, Ogre::SceneManager& scene, std::string node_name)
    : manager(manager), handle(take_handle()), node_name(std::move(node_name))
{
    // Checked first so that a missing node is refused with this message and the marker's name.
    if (!scene.hasSceneNode(this->node_name))
        throw logging::engine_error("Movable::Gizmo() no node named: " + logging::bounded(this->node_name));
    Ogre::SceneNode* parent = scene.getSceneNode(this->node_name);
    // The handle makes the child's name unique: node "earth" and handle 3 give "earth_3".
    node = parent->createChildSceneNode(this->node_name + "_" + std::to_string(handle));
    const Ogre::Vector3& scale = parent->getScale();
    // The check runs before setScale, so a refused scale throws and leaves the new node with its
    // default scale.
    world_bounds::check(*node, Ogre::Vector3::ZERO, scale,
                        world_bounds::refusal_of("Movable::Gizmo() scale of " + this->node_name, scale));
    node->setScale(scale);
}

Gizmo::~Gizmo()
{
    // Runs while the objects and node are still held, because clear_hovered calls get_node() on
    // this marker.
    manager.gizmo_destroyed(this);
}

void Gizmo::set_position(const Ogre::Vector3& position, const world_bounds::refusal& refused)
{
    // The current scale goes with the new position, so the bounds check sees the node as it would
    // end up.
    world_bounds::place(*node, position, node->getScale(), refused);
}

Ogre::Vector3 Gizmo::get_position() const
{
    return node->getPosition();
}

void Gizmo::set_scale(const Ogre::Vector3& scale, const world_bounds::refusal& refused)
{
    // Likewise the current position goes with the new scale.
    world_bounds::place(*node, node->getPosition(), scale, refused);
}

Ogre::Vector3 Gizmo::get_scale() const
{
    return node->getScale();
}

void Gizmo::set_material_name(const std::string& name)
{
    material_name = name;
    // Only the first matching entity is changed; when none matches, the name is still kept.
    for (Ogre::MovableObject* object : node->getAttachedObjects()) {
        if (object->getMovableType() == Ogre::EntityFactory::FACTORY_TYPE_NAME &&
            object->getName().find("pox_marker") != std::string::npos) {
            static_cast<Ogre::Entity*>(object)->setMaterialName(
                name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
            return;
        }
    }
}

void Gizmo::hold(Ogre::MovableObject* object)
{
    // If the shared pointer cannot be made, the deleter runs on `object` at once; if push_back
    // throws, `held` dies and does the same.
    std::shared_ptr<Ogre::MovableObject> held(object, &detach_and_destroy);
    objects.push_back(std::move(held));
}

} // namespace Movable
