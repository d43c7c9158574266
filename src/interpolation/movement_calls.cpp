/*
 * Runs the immediate scene calls. The shared operator() reads the task's table of names, resolves
 * the scene manager "sm", passes both to the subclass's act, and then reschedules the task at
 * once. Each act looks up every name first, throwing on any unknown one, and asks world_bounds
 * whether the change fits before it moves anything. Attach and relocate also switch the orbit
 * camera.
 */
#include "interpolation/movement_calls.h"

#include "coro/sched.h"
#include "coro/task.h"
#include "luaR/lua_params.h"
#include "satellite/satellite.h"
#include "interpolation/detail/scene_lookup.h"
#include "interpolation/manager.h"
#include "scene/placement.h"
#include "scene/world_bounds.h"

#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <stdexcept>

namespace Interpolation {

using detail::camera_named;
using detail::node_named;

MovementCall::MovementCall(const std::string& name, const char* label, int count, Manager& manager)
    : SystemCall(name), label(label), count(count), manager(manager)
{
}

void MovementCall::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck&)
{
    lua_State* L = task->thread;
    // The table is taken from the top of the stack, so it must be the last argument.
    const int table = lua_gettop(L);
    if (table == 0 || !lua_istable(L, table))
        throw std::runtime_error(std::string(label) + ": expected table");
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.emplace_back(luaR::get_parameter<std::string>(L, table, n));
    // An error thrown by the lookup or by act propagates before the task is rescheduled.
    act(manager.scene_manager("sm"), names);
    sched->schedule_immediate(task);
}

MoveCall::MoveCall(Manager& manager) : MovementCall("move", "MoveCall", 2, manager) {}

void MoveCall::act(Ogre::SceneManager& scene, const std::vector<std::string>& names)
{
    // Both names are resolved before anything moves, so an unknown destination leaves the target
    // untouched.
    Ogre::SceneNode& node = node_named(scene, names[0], "MoveCall: invalid target name: ");
    const Ogre::SceneNode& place = node_named(scene, names[1], "MoveCall: invalid destination name: ");
    const Ogre::Vector3& position = place.getPosition();
    const world_bounds::refusal refused = world_bounds::refusal_of("MoveCall: destination", position);
    // The node keeps its own scale, and the orientation is copied only when place accepted the
    // position.
    if (world_bounds::place(node, position, node.getScale(), refused))
        node.setOrientation(place.getOrientation());
}

AttachCall::AttachCall(Manager& manager, Satellite& satellite)
    : MovementCall("attach", "AttachCall", 2, manager), satellite(satellite)
{
}

void AttachCall::act(Ogre::SceneManager& scene, const std::vector<std::string>& names)
{
    Ogre::Camera& camera = camera_named(scene, names[0], "AttachCall: invalid target name: ");
    Ogre::SceneNode& node = node_named(scene, names[1], "AttachCall: invalid destination name: ");
    if (!world_bounds::may_attach(camera, node, "AttachCall"))
        return;
    placement::attach(camera, node, "AttachCall");
    // Zero position and no tracking put the camera at the node's centre before it is aimed at the
    // origin.
    placement::set_position(camera, Ogre::Vector3::ZERO);
    placement::set_auto_tracking(camera, false, nullptr, Ogre::Vector3::ZERO);
    placement::look_at(camera, Ogre::Vector3::ZERO);
    satellite.activate(false, nullptr);
}

DetachCall::DetachCall(Manager& manager) : MovementCall("detach", "DetachCall", 1, manager) {}

void DetachCall::act(Ogre::SceneManager& scene, const std::vector<std::string>& names)
{
    placement::detach(camera_named(scene, names[0], "DetachCall: invalid target name: "));
}

RelocateCall::RelocateCall(Manager& manager, Satellite& satellite)
    : MovementCall("relocate", "RelocateCall", 3, manager), satellite(satellite)
{
}

void RelocateCall::act(Ogre::SceneManager& scene, const std::vector<std::string>& names)
{
    Ogre::Camera& camera = camera_named(scene, names[0], "RelocateCall: invalid camera name: ");
    // The destination is looked up before the target, so its error comes first when both names are
    // unknown.
    Ogre::SceneNode& destination =
        node_named(scene, names[2], "RelocateCall: invalid destination name: ");
    Ogre::SceneNode& target = node_named(scene, names[1], "RelocateCall: invalid target name: ");
    // The false argument makes Ogre return null instead of throwing when "core" is missing.
    Ogre::SceneNode* core = scene.getSceneNode("core", false);
    if (!core)
        throw std::runtime_error("RelocateCall: invalid anchor node");
    // Refused before anything moves: the core's turn keeps the target's
    // world within bounds.
    if (!world_bounds::may_attach(camera, target, "RelocateCall"))
        return;

    // The camera is detached, the rig is turned towards the destination's world position, and only
    // then is the camera hung on the target.
    placement::detach(camera);
    core->setOrientation(Satellite::core_orientation(
        Satellite::angles_towards(core->getPosition(), destination._getDerivedPosition())));
    placement::attach(camera, target, "RelocateCall");
    placement::look_at(camera, Ogre::Vector3::ZERO);
    satellite.activate(true, &destination);
}

} // namespace Interpolation
