/*
 * Openers of the rows that need the window: calls that make widgets, globe gizmos and keyboard
 * devices, and modules over the rendering root, the toolkit, the animations, the globe markers,
 * the orbit camera and the tag map. Like the window-free openers, each dereferences the
 * script_objects fields it uses without a null check, so its row's needs must cover them. Several
 * reach the scene manager "sm" through the root.
 */
#include "frontend/programs/openers.h"

#include "coro/wait_on.h"
#include "frontend/scriptable/window/create_gizmo.h"
#include "frontend/scriptable/window/create_widget.h"
#include "frontend/scriptable/window/devastation_module.h"
#include "frontend/scriptable/window/director_module.h"
#include "frontend/scriptable/window/movable_module.h"
#include "frontend/scriptable/window/overlays_module.h"
#include "frontend/scriptable/window/sky_module.h"
#include "frontend/scriptable/window/toolkit_module.h"
#include "frontend/shell/window/keyboard.h"
#include "frontend/shell/window/ogresettings_module.h"
#include "frontend/utils/utils_module.h"
#include "interpolation/lua/interpolation_module.h"

#include <OGRE/OgreRoot.h>

#include <memory>

namespace programs {

void open_create_widget(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_call(std::make_shared<Scriptable::CreateWidgetCall>(*objects.waits, *objects.toolkit));
}

void open_create_gizmo(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_call(std::make_shared<Scriptable::CreateGizmoCall>(*objects.waits, *objects.markers));
}

void open_create_device(Coro::Sched& sched, const script_objects& objects)
{
    // Unlike the other calls here, this one is handed its script-visible name as a constructor
    // argument.
    sched.register_call(
        std::make_shared<Keyboard::CreateDeviceCall>("create_device", *objects.waits, *objects.keyboard));
}

// The globe's shader switches, over the GPU programs of the root's window.
void open_devastation(Coro::Sched& sched, const script_objects&)
{
    // These two module functions take no engine object, so their openers ignore `objects`.
    sched.register_module(luaopen_devastation);
}

void open_overlays(Coro::Sched& sched, const script_objects&)
{
    sched.register_module(luaopen_overlays);
}

// The sun and the atmosphere in the scene manager "sm", before the globe
// scene loads.
void open_sky(Coro::Sched& sched, const script_objects& objects)
{
    // The scene manager is looked up inside the module function, so "sm" is found each time that
    // function runs, not when the opener runs.
    sched.register_module(
        [&](lua_State* L) { luaopen_sky(L, *objects.sky, objects.root->getSceneManager("sm")); });
}

void open_ogresettings(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_module([&](lua_State* L) { luaopen_ogresettings(L, *objects.root); });
}

// The copy of the globe scene's tag map.
void open_utils(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_module([&](lua_State* L) { luaopen_utils(L, *objects.tags); });
}

void open_interpolation(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_module([&](lua_State* L) { luaopen_interpolation(L, *objects.waits, *objects.animations); });
}

void open_toolkit(Coro::Sched& sched, const script_objects& objects)
{
    // This module function dereferences three objects, so the row's needs must include the waits,
    // toolkit and animations bits.
    sched.register_module(
        [&](lua_State* L) { luaopen_toolkit(L, *objects.waits, *objects.toolkit, *objects.animations); });
}

// The globe markers of the scene manager "sm".
void open_movable(Coro::Sched& sched, const script_objects& objects)
{
    // Unlike open_sky, "sm" is looked up once, when the opener runs, and the module function
    // captures that reference; "sm" must exist by then.
    Ogre::SceneManager& scene = *objects.root->getSceneManager("sm");
    sched.register_module([&](lua_State* L) { luaopen_movable(L, scene, *objects.waits, *objects.markers); });
}

// The cameras of the scene manager "sm".
void open_director(Coro::Sched& sched, const script_objects& objects)
{
    // As in open_movable, "sm" must exist when this opener runs.
    Ogre::SceneManager& scene = *objects.root->getSceneManager("sm");
    sched.register_module(
        [&](lua_State* L) { luaopen_director(L, scene, *objects.animations, *objects.satellite); });
}

} // namespace programs
