/*
 * Implements the Lua module director. Each function finds its camera by name in the scene manager
 * carried as an upvalue and reads and checks every argument first. Only then does it move or aim
 * the camera through placement, change its lens through camera_lens, or register CameraController
 * animations with the interpolation manager. Attaching to a node is first offered to
 * world_bounds::may_attach, and lens values pass camera_lens::check or set_in_world, so a refused
 * request returns before anything is changed. luaopen_director fixes the three upvalues once.
 */
#include "frontend/scriptable/window/director_module.h"

#include "core/logging.h"
#include "luaR/bound_module.h"
#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "satellite/satellite.h"
#include "frontend/scriptable/window/detail/arguments.h"
#include "frontend/scriptable/window/detail/director_arguments.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "interpolation/camera_controller.h"
#include "interpolation/manager.h"
#include "scene/camera_lens.h"
#include "scene/placement.h"
#include "scene/world_bounds.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreViewport.h>

#include <cmath>
#include <memory>
#include <string>

using namespace Scriptable::detail;

namespace {

// The engine objects that every function of the module carries, in the
// order luaopen_director binds them.
namespace director_upvalues {

// Upvalue indices follow the order of the object list given to open_bound_module, not the order of
// luaopen_director's parameters. That is why animations is 3 although it is the second parameter.
constexpr auto scene = luaR::upvalue<Ogre::SceneManager, 1>;
// The orbit camera.
constexpr auto satellite = luaR::upvalue<Satellite, 2>;
constexpr auto animations = luaR::upvalue<Interpolation::Manager, 3>;

} // namespace director_upvalues

// The orbit camera's rig node, which the orbit camera always makes.
Ogre::SceneNode* satellite_node(Ogre::SceneManager& scene)
{
    // warp_to_satellite dereferences this node, and activate_satellite hands it to the orbit
    // camera.
    return scene.getSceneNode("satellite");
}

// The nodes below the globe's root node, at their places.
struct demo_node {
    const char* name;
    Ogre::Vector3 position;
};
// Positions are relative to the globe's root node, in its units.
const demo_node globe_nodes[] = {
    {"pan", {0, 0, 0}},
    {"pan_target", {600, 0, 0}},
    {"pan_target2", {900, 0, 0}},
    {"pan_target3", {400, 0, 0}},
    {"ant_closup", {0, 1050, 600}},
};

// The nodes below the region cameras' nodes, each at its parent's origin.
struct intro_node {
    const char* name;
    const char* parent;
};
const intro_node intro_nodes[] = {
    {"intro_1", "globe/rcam_lamNode"},
    {"intro_2", "globe/rcam_japNode"},
    {"intro_3", "globe/rcam_eurNode"},
};

int make_demo_nodes(lua_State* L)
{
    Ogre::SceneManager& scene = director_upvalues::scene(L);
    // "flyby" is made by an earlier call, so a repeated call makes nothing and does not fail on
    // duplicate names.
    if (scene.hasSceneNode("flyby"))
        return 0;
    // A node of the globe scene that is missing ends the calling task, after
    // the nodes made before it.
    Ogre::SceneNode* globe = scene.getSceneNode("globe/globe_rootNode");
    for (const demo_node& node : globe_nodes)
        globe->createChildSceneNode(node.name, node.position);
    // flyby takes gcam_namNode's position once, at creation, relative to the globe root. Later
    // moves of that node do not carry over.
    globe->createChildSceneNode("flyby", scene.getSceneNode("globe/gcam_namNode")->getPosition());
    for (const intro_node& node : intro_nodes)
        scene.getSceneNode(node.parent)->createChildSceneNode(node.name);
    return 0;
}

int use_camera(lua_State* L)
{
    Ogre::SceneManager& scene = director_upvalues::scene(L);
    Ogre::Camera& camera = get_camera(L, scene);
    // The scene manager's current viewport is the one rendered last. Before the first render there
    // is none, and the call only warns.
    Ogre::Viewport* viewport = scene.getCurrentViewport();
    if (!viewport) {
        VRDN_WARNING << "No viewport has been rendered yet: camera [" << camera.getName() << "] is not shown";
        return 0;
    }
    viewport->setCamera(&camera);
    return 0;
}

int track_target(lua_State* L)
{
    Ogre::SceneManager& scene = director_upvalues::scene(L);
    Ogre::Camera& camera = get_camera(L, scene);
    // A missing offset gives an empty vector and so the offset (0, 0, 0).
    Ogre::SceneNode& node = get_node(L, 2, scene);
    const std::vector<double> offset = get_vector(L, 3);
    const char* const subject = "director.track_target: offset";
    placement::set_auto_tracking(camera, true, &node,
                                 Ogre::Vector3(Ogre::Real(element(L, offset, 0, subject)),
                                               Ogre::Real(element(L, offset, 1, subject)),
                                               Ogre::Real(element(L, offset, 2, subject))));
    return 0;
}

int warp_to_satellite(lua_State* L)
{
    Ogre::SceneManager& scene = director_upvalues::scene(L);
    Ogre::Camera& camera = get_camera(L, scene);
    Ogre::SceneNode* rig = satellite_node(scene);
    // The bounds check comes before attach, so a refused node leaves the camera on its old parent.
    if (!world_bounds::may_attach(camera, *rig, "director.warp_to_satellite"))
        return 0;
    placement::attach(camera, *rig, "director.warp_to_satellite");
    // Aims at the rig's origin, then turns auto-tracking off so that an earlier track_target does
    // not keep turning the camera away from it.
    placement::look_at(camera, Ogre::Vector3::ZERO);
    placement::set_auto_tracking(camera, false, nullptr, Ogre::Vector3::ZERO);
    // The orbit camera is switched on with the rig the camera now hangs on.
    director_upvalues::satellite(L).activate(true, rig);
    return 0;
}

int warp_to_node(lua_State* L)
{
    Ogre::SceneManager& scene = director_upvalues::scene(L);
    Ogre::Camera& camera = get_camera(L, scene);
    Ogre::SceneNode& node = get_node(L, 2, scene);
    // Read before the bounds check, so a bad reset argument raises an error even when the node
    // would be refused.
    const bool reset = optional_boolean(L, 3);
    if (!world_bounds::may_attach(camera, node, "director.warp_to_node"))
        return 0;
    placement::attach(camera, node, "director.warp_to_node");
    // Without reset, the camera keeps whatever position and orientation placement::attach leaves.
    if (reset) {
        placement::set_position(camera, Ogre::Vector3::ZERO);
        placement::look_at(camera, Ogre::Vector3::ZERO);
    }
    return 0;
}

int activate_satellite(lua_State* L)
{
    // No argument or nil means on, so activate_satellite() enables the orbit camera.
    const bool on = optional_boolean(L, 1);
    director_upvalues::satellite(L).activate(on, satellite_node(director_upvalues::scene(L)));
    return 0;
}

int get_frustum_offset(lua_State* L)
{
    const Ogre::Vector2& offset = get_camera(L, director_upvalues::scene(L)).getFrustumOffset();
    // Returned as the sequence {h, v}, the same shape that set_frustum_offset and
    // animate_frustum_offset read.
    lua_createtable(L, 2, 0);
    lua_pushnumber(L, offset.x);
    lua_rawseti(L, -2, 1);
    lua_pushnumber(L, offset.y);
    lua_rawseti(L, -2, 2);
    return 1;
}

int set_frustum_offset(lua_State* L)
{
    Ogre::Camera& camera = get_camera(L, director_upvalues::scene(L));
    const std::vector<double> offset = get_vector(L, 2);
    const char* const subject = "director.set_frustum_offset: offset";
    const double horizontal = element(L, offset, 0, subject);
    const double vertical = element(L, offset, 1, subject);
    // Each component moves one pair of the frustum's edges: checked apart,
    // both are taken or neither; in world terms they count together, and a
    // refusal names the larger.
    camera_lens::check(camera, camera_lens::setting::offset_horizontal, horizontal, subject);
    camera_lens::check(camera, camera_lens::setting::offset_vertical, vertical, subject);
    const checked::lens both =
        camera_lens::with(camera_lens::with(camera_lens::settings(camera), camera_lens::setting::offset_horizontal,
                                            horizontal),
                          camera_lens::setting::offset_vertical, vertical);
    // The larger magnitude is reported, and a tie names horizontal. For example, h = 0.2, v = -0.5
    // gives |-0.5| > |0.2|, so -0.5 is named.
    camera_lens::set_in_world(camera, both, subject,
                              std::fabs(vertical) > std::fabs(horizontal) ? vertical : horizontal);
    return 0;
}

// The timing of an animation: arguments 3 to 5; the two subjects name the
// duration and the delay in a refusal.
struct timing {
    double duration;
    double delay;
    std::string curve;
};

// Positions 3 to 5 are fixed, so every animating function must take its end value at index 2.
timing get_timing(lua_State* L, const char* duration_subject, const char* delay_subject)
{
    // Both default to 0. A zero duration reaches the end value at the next frame.
    const double duration = luaR::finite(L, luaL_optnumber(L, 3, 0), duration_subject);
    const double delay = luaR::finite(L, luaL_optnumber(L, 4, 0), delay_subject);
    return {duration, delay, luaR::optional_string(L, 5, "linear")};
}

// Starts an animation of one property of the camera, from `from` to `to`,
// and pushes its handle. A curve that cannot be made registers nothing.
void animate(lua_State* L, Ogre::Camera& camera, const char* property, double from, double to, const timing& when)
{
    Interpolation::Manager& animations = director_upvalues::animations(L);
    // The start time is the manager's clock plus the delay. For example, now() = 10 and delay 2
    // start the animation at 12.
    auto controller = std::make_shared<Interpolation::CameraController>(&camera, property, when.duration,
                                                                         animations.now() + when.delay);
    controller->interpolator = Interpolation::Manager::create_interpolator(when.curve, from, to);
    // The handle pushed below is the controller's own, which scripts then hold as a waitable
    // number.
    animations.add(controller);
    lua_pushnumber(L, static_cast<lua_Number>(controller->handle));
}

int animate_frustum_offset(lua_State* L)
{
    Ogre::Camera& camera = get_camera(L, director_upvalues::scene(L));
    const Ogre::Vector2 current = camera.getFrustumOffset();
    // Checked before get_vector because get_vector reads nil as an empty list, which would
    // silently animate to (0, 0).
    if (lua_isnoneornil(L, 2))
        return luaL_error(L, "No end frustum offset table provided.");
    const std::vector<double> end = get_vector(L, 2);
    const char* const subject = "director.animate_frustum_offset: end";
    const double horizontal = element(L, end, 0, subject);
    const double vertical = element(L, end, 1, subject);
    // Both components are checked before either animation is registered, so a refusal starts
    // neither.
    camera_lens::check(camera, camera_lens::setting::offset_horizontal, horizontal, subject);
    camera_lens::check(camera, camera_lens::setting::offset_vertical, vertical, subject);
    const timing when = get_timing(L, "director.animate_frustum_offset: duration",
                                   "director.animate_frustum_offset: delay");
    // Two independent controllers, one per component, both starting from the current offset with
    // the same timing.
    animate(L, camera, "frustum_h", current.x, horizontal, when);
    animate(L, camera, "frustum_v", current.y, vertical, when);
    // Two handles are returned: horizontal first, then vertical.
    return 2;
}

int get_focal_length(lua_State* L)
{
    lua_pushnumber(L, get_camera(L, director_upvalues::scene(L)).getFocalLength());
    return 1;
}

int set_focal_length(lua_State* L)
{
    Ogre::Camera& camera = get_camera(L, director_upvalues::scene(L));
    const char* const subject = "director.set_focal_length: focal length";
    // A missing length reads as 1.0 before the finiteness check.
    const double length = luaR::finite(L, luaL_optnumber(L, 2, 1.0), subject);
    camera_lens::set_in_world(camera, camera_lens::setting::focal_length, length, subject);
    return 0;
}

double fovy_degrees(const Ogre::Camera& camera)
{
    // Ogre stores the field of view in radians, while scripts use degrees. For example, π/4 rad
    // gives 45.
    return camera.getFOVy().valueRadians() * Ogre::Math::fRad2Deg;
}

int get_fovy(lua_State* L)
{
    lua_pushnumber(L, fovy_degrees(get_camera(L, director_upvalues::scene(L))));
    return 1;
}

int set_fovy(lua_State* L)
{
    Ogre::Camera& camera = get_camera(L, director_upvalues::scene(L));
    const char* const subject = "director.set_fovy: field of view";
    // A missing value reads as 0 before luaR::field_of_view checks it.
    const double degrees = luaR::field_of_view(L, luaL_optnumber(L, 2, 0), subject);
    camera_lens::set_in_world(camera, camera_lens::setting::field_of_view, degrees, subject);
    return 0;
}

int animate_fovy(lua_State* L)
{
    Ogre::Camera& camera = get_camera(L, director_upvalues::scene(L));
    const double current = fovy_degrees(camera);
    if (lua_isnoneornil(L, 2))
        return luaL_error(L, "No end FOVy value provided.");
    const char* const subject = "director.animate_fovy: end";
    const double end = luaR::field_of_view(L, luaL_checknumber(L, 2), subject);
    // Checked against the lens now, before any controller exists, so a refused end registers
    // nothing.
    camera_lens::check(camera, camera_lens::setting::field_of_view, end, subject);
    // The current field of view is sampled before the timing is read. The animation starts from
    // the value at the call, not at the delayed start.
    animate(L, camera, "fovy", current, end,
            get_timing(L, "director.animate_fovy: duration", "director.animate_fovy: delay"));
    return 1;
}

// The module's functions, in the order they are set.
const luaR::reg functions[] = {
    luaR::reg::of<make_demo_nodes, luaR::escapes>("make_demo_nodes"),
    luaR::reg::of<use_camera>("use_camera"),
    luaR::reg::of<track_target>("track_target"),
    luaR::reg::of<warp_to_satellite>("warp_to_satellite"),
    luaR::reg::of<warp_to_node>("warp_to_node"),
    luaR::reg::of<activate_satellite>("activate_satellite"),
    luaR::reg::of<get_frustum_offset>("get_frustum_offset"),
    luaR::reg::of<set_frustum_offset>("set_frustum_offset"),
    luaR::reg::of<animate_frustum_offset>("animate_frustum_offset"),
    luaR::reg::of<get_focal_length>("get_focal_length"),
    luaR::reg::of<set_focal_length>("set_focal_length"),
    luaR::reg::of<get_fovy>("get_fovy"),
    luaR::reg::of<set_fovy>("set_fovy"),
    luaR::reg::of<animate_fovy>("animate_fovy"),
};

} // namespace

int luaopen_director(lua_State* L, Ogre::SceneManager& scene, Interpolation::Manager& animations,
                     Satellite& satellite)
{
    // The objects at the places where director_upvalues reads them.
    luaR::open_bound_module(L, "director", functions, {&scene, &satellite, &animations});
    return 0;
}
