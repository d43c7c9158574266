// The plan of each type of the animate call: the targets looked up, the
// start and end values read now, the controller to make.

#include "interpolation/audio_fade_controller.h"
#include "interpolation/detail/animate_plan.h"
#include "interpolation/detail/scene_lookup.h"
#include "interpolation/devastation_controller.h"
#include "interpolation/entity_material_controller.h"
#include "interpolation/node_controllers.h"

#include "audio/audio.h"
#include "core/checked_numbers.h"
#include "core/logging.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <stdexcept>

namespace Interpolation::detail {

namespace {

[[noreturn]] void refuse_property(const std::string& property)
{
    throw logging::engine_error("AnimateCall: invalid property name: " + logging::bounded(property));
}

// The axis that a property names: "x", "y" or "z".
axes axis_of(const std::string& property)
{
    const char* const names[] = {"x", "y", "z"};
    for (int axis = x_axis; axis <= z_axis; ++axis)
        if (property == names[axis])
            return static_cast<axes>(axis);
    refuse_property(property);
}

// The start and end values in arguments 2 and 3.
curve_ends values(lua_State* L)
{
    curve_ends ends;
    ends.from = checked::finite(lua_tonumber(L, 2), "AnimateCall: start value");
    ends.to = checked::finite(lua_tonumber(L, 3), "AnimateCall: end value");
    return ends;
}

// The first object on the node that is an entity of the scene manager.
Ogre::Entity* first_entity(const Ogre::SceneNode& node, Ogre::SceneManager& scene)
{
    for (const Ogre::MovableObject* object : node.getAttachedObjects())
        if (object->getMovableType() == Ogre::EntityFactory::FACTORY_TYPE_NAME && scene.hasEntity(object->getName()))
            return scene.getEntity(object->getName());
    return nullptr;
}

// The places of the moving node and the end node, read now.
void places(curve_ends& ends, const Ogre::SceneNode& moving, const Ogre::SceneNode& end)
{
    ends.from_position = moving.getPosition();
    ends.to_position = end.getPosition();
    ends.from_orientation = moving.getOrientation();
    ends.to_orientation = end.getOrientation();
}

std::function<std::shared_ptr<Controller>(double, double)> slide(Ogre::SceneNode* node, axes axis)
{
    return [node, axis](double duration, double start) {
        return std::make_shared<AxisController>(node, axis, duration, start);
    };
}

} // namespace

// Element [2] is the sound: a number is its play-ID, a string its name.
animate_plan plan_audio(const animate_request& request)
{
    lua_State* L = request.L;
    lua_rawgeti(L, 1, 2);
    const int type = lua_type(L, -1);
    std::uint32_t source = 0;
    if (type == LUA_TNUMBER) {
        source = audio::getSource(luaR::to_uint32(lua_tonumber(L, -1)));
    } else if (type == LUA_TSTRING) {
        source = audio::getSource(luaR::string_at(L, -1));
    }
    lua_pop(L, 1);
    if (type != LUA_TNUMBER && type != LUA_TSTRING)
        throw std::runtime_error(std::string("AnimateCall audio: expected LUA_TNUMBER or LUA_TSTRING, got ") +
                                 lua_typename(L, type));
    animate_plan plan{values(L), nullptr};
    plan.make = [source](double duration, double start) {
        return std::make_shared<AudioFadeController>(source, duration, start);
    };
    return plan;
}

// The constant named by elements [2] and [3], joined by "_".
animate_plan plan_devastation(const animate_request& request)
{
    animate_plan plan{values(request.L), nullptr};
    plan.make = [parameter = request.name + "_" + request.property](double duration, double start) {
        return std::make_shared<DevastationController>(parameter, duration, start);
    };
    return plan;
}

// From argument 2, or from where the node is when that is nil.
animate_plan plan_node(const animate_request& request)
{
    animate_plan plan{values(request.L), nullptr};
    Ogre::SceneNode* node = &scene_node(*request.scene, request.name);
    const axes axis = axis_of(request.property);
    if (lua_isnoneornil(request.L, 2))
        plan.ends.from = node->getPosition()[axis];
    plan.make = slide(node, axis);
    return plan;
}

// From where the moving node is to where the end node is, on one axis.
animate_plan plan_node_to_node(const animate_request& request)
{
    const std::string moving_name = string_argument(request.L, 2);
    const std::string end_name = string_argument(request.L, 3);
    Ogre::SceneNode& moving = node_named(*request.scene, moving_name, "AnimateCall: bad node name:");
    Ogre::SceneNode& end = node_named(*request.scene, end_name, "AnimateCall: bad end_node name:");
    const axes axis = axis_of(request.property);
    animate_plan plan;
    plan.ends.from = moving.getPosition()[axis];
    plan.ends.to = end.getPosition()[axis];
    plan.make = slide(&moving, axis);
    return plan;
}

// Values 0 and 0: the moving node follows its curve between the two places.
animate_plan plan_orbit(const animate_request& request)
{
    const std::string moving_name = string_argument(request.L, 2);
    const std::string end_name = string_argument(request.L, 3);
    Ogre::SceneNode* moving = &scene_node(*request.scene, moving_name);
    Ogre::SceneNode* end = &scene_node(*request.scene, end_name);
    animate_plan plan;
    places(plan.ends, *moving, *end);
    if (request.property == "orientation") {
        plan.make = [moving](double duration, double start) {
            return std::make_shared<OrientationController>(moving, duration, start);
        };
    } else {
        plan.ends.axis = axis_of(request.property);
        plan.make = slide(moving, plan.ends.axis);
    }
    return plan;
}

// The alpha of the first entity on the node, from argument 2 (nil reads 0).
animate_plan plan_material(const animate_request& request)
{
    Ogre::SceneNode* node = &scene_node(*request.scene, request.name);
    if (node->getAttachedObjects().empty())
        throw logging::engine_error("AnimateCall: no objects attached to node named: " +
                                    logging::bounded(request.name));
    Ogre::Entity* entity = first_entity(*node, *request.scene);
    if (!entity)
        throw logging::engine_error("AnimateCall: no valid entities attached to node named: " +
                                    logging::bounded(request.name));
    if (request.property != "alpha")
        refuse_property(request.property);
    animate_plan plan{values(request.L), nullptr};
    plan.make = [entity](double duration, double start) {
        return std::make_shared<EntityMaterialController>(*entity, 0, duration, start);
    };
    return plan;
}

} // namespace Interpolation::detail
