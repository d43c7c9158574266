/*
 * Serves the create_gizmo call by reading the marker table on top of the calling task's stack and
 * validating its fields in a fixed order. It then finds the scene manager, accepts only the "pox"
 * kind, and answers the new marker's handle to the task.
 */
#include "frontend/scriptable/window/create_gizmo.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/pox.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreRoot.h>

#include <stdexcept>
#include <string>

namespace Scriptable {

CreateGizmoCall::CreateGizmoCall(Coro::WaitOnCall& waitables, Movable::Manager& markers)
    : HandleCall("create_gizmo", waitables), markers(markers)
{
}

void CreateGizmoCall::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard)
{
    lua_State* L = task->thread;
    const int table = lua_gettop(L);
    // The table must be the last value on the stack; an empty stack is refused before index 0 is
    // inspected.
    if (table == 0 || !lua_istable(L, table))
        throw std::runtime_error("CreateMapThingCall: expected table");

    const std::string sm = luaR::get_parameter<std::string>(L, table, "sm");
    const std::string type = luaR::get_parameter<std::string>(L, table, "type");
    const std::string mesh = luaR::get_parameter<std::string>(L, table, "mesh");
    const std::string node = luaR::get_parameter<std::string>(L, table, "node");
    const double size = luaR::get_parameter<double>(L, table, "size");
    const std::string material = luaR::get_parameter<std::string>(L, table, "material");

    // The size is compared as a float; a NaN size is not above 0 either, and
    // one that is infinite as a float would scale the marker beyond the scene.
    const bool finite_size = checked::finite_float(size);
    // For example, size 2.5 gives scale 2.5f and passes, while a size too large for a float gives
    // finite_size false and scale 0.
    const float scale = finite_size ? static_cast<float>(size) : 0.0f;
    // Kept in a named string so that the pointer stored in the checks table stays valid until the
    // loop has run.
    const std::string not_finite = finite_size ? std::string() : checked::not_finite("size", size);
    // In the order of the checks.
    const struct {
        bool failed;
        const char* message;
    } checks[] = {
        {type.empty(), "type param is mandatory"},
        {mesh.empty(), "mesh param is mandatory"},
        {node.empty(), "node param is mandatory"},
        {finite_size ? !(scale > 0.0f) : !(size > 0.0), "size param must be > 0"},
        {!finite_size, not_finite.c_str()},
        {material.empty(), "material param is mandatory"},
    };
    // The first failed check throws, so a table with several faults always reports the earliest in
    // this order.
    for (const auto& check : checks)
        if (check.failed)
            throw std::runtime_error(std::string("CreateMapThingCall: ") + check.message);

    Ogre::SceneManager* scene =
        logging::with_whole_text<Ogre::Exception>([&] { return Ogre::Root::getSingleton().getSceneManager(sm); });
    // The scene manager is looked up before the kind is checked, so an unknown manager name is
    // reported even for an unsupported kind.
    if (type != "pox")
        throw logging::engine_error("CreateMapThingCall: type " + logging::bounded(type) + " unimplemented.");
    // The marker gets the double size as given; scale served only the checks.
    answer(task, guard, std::make_shared<Pox>(markers, *scene, node, "pox_marker", mesh, size, material));
}

} // namespace Scriptable
