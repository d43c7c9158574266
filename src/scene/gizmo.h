#ifndef VRDN_SCENE_GIZMO_H
#define VRDN_SCENE_GIZMO_H

// A globe marker: a child scene node of its own under a named node of the
// scene, the objects attached to it, and five signals that the marker
// manager emits as the mouse presses, releases, enters, leaves and moves
// over it. The marker's node stays in the scene, empty, after the marker is
// gone; its name carries the marker's own number, which is never reused.

#include "scene/world_bounds.h"

#include <OGRE/OgrePrerequisites.h>
#include <sigc++/sigc++.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Movable {

class Manager;

class Gizmo : public sigc::trackable {
public:
    // Takes the next marker number, then makes the child node
    // "<node_name>_<number>" of the scene node `node_name`, at its parent's
    // origin and with its parent's scale. Throws std::runtime_error
    // "Movable::Gizmo() no node named: <node_name>" (the number is used up),
    // and "Movable::Gizmo() scale of <node_name> overflows the world's
    // bounds: <coordinate>" when that scale, taken twice, would leave the
    // world's bounds (the node then stays, empty, of scale 1).
    Gizmo(Manager& manager, Ogre::SceneManager& scene, std::string node_name);
    // Tells the manager, then detaches and destroys the attached objects.
    virtual ~Gizmo() = 0;
    Gizmo(const Gizmo&) = delete;
    Gizmo& operator=(const Gizmo&) = delete;

    // Position and scale of the marker's node, relative to its parent. A
    // value with which anything under the node would leave the world's
    // bounds is refused with the warning `refused` (world_bounds::place).
    void set_position(const Ogre::Vector3& position, const world_bounds::refusal& refused);
    Ogre::Vector3 get_position() const;
    void set_scale(const Ogre::Vector3& scale, const world_bounds::refusal& refused);
    Ogre::Vector3 get_scale() const;

    // Keeps the name and gives it to the first attached entity whose name
    // holds "pox_marker".
    virtual void set_material_name(const std::string& name);
    // The name last given to set_material_name; empty before.
    const std::string& get_material_name() const { return material_name; }

    // The marker's own node.
    Ogre::SceneNode& get_node() const { return *node; }
    // The name of the scene node the marker was made under.
    const std::string& get_node_name() const { return node_name; }

protected:
    // Keeps `object` until the marker dies, then detaches and destroys it.
    // The object is destroyed at once when it cannot be kept.
    void hold(Ogre::MovableObject* object);

private:
    // The members are released in the reverse order: the signals (with their
    // slots) first, the attached objects after the node's name.
    Manager& manager;

public:
    // The marker's number: 1 for the first marker, never reused.
    const std::uint64_t handle;

private:
    std::string material_name;
    std::vector<std::shared_ptr<Ogre::MovableObject>> objects;
    // Not owned: the scene graph keeps the node.
    Ogre::SceneNode* node = nullptr;
    const std::string node_name;

public:
    sigc::signal<void> pressed;
    sigc::signal<void> released;
    sigc::signal<void> entered;
    sigc::signal<void> left;
    sigc::signal<void> moved;

    // The number of the last marker made; 0 before the first.
    static std::uint64_t next_movable_handle;
};

} // namespace Movable

#endif
