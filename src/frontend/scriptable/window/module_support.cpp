/*
 * Holds the helpers shared by the window modules. open_bound_module builds a global table of C
 * closures, each carrying a chosen subset of engine objects as light userdata. The accessors read
 * those objects back by upvalue index, and the argument readers turn Lua handles, names and
 * booleans into engine objects or raise Lua errors.
 */
#include "frontend/scriptable/window/detail/module_support.h"

#include "coro/wait_on.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/widgets.h"
#include "toolkit/manager.h"

#include <OGRE/OgreSceneManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <stdexcept>
#include <string>

namespace Scriptable::detail {

void open_bound_module(lua_State* L, const char* name, const bound_function* functions, std::size_t count,
                       std::initializer_list<void*> objects)
{
    // Registers an empty module first, then fetches its global table to fill it.
    luaR::open_module(L, name, nullptr, 0);
    lua_getglobal(L, name);
    for (const bound_function* row = functions; row != functions + count; ++row) {
        int carried = 0;
        // Bit k of carries selects the k-th object. With objects {a, b, c} and carries 0b101, a
        // and c are pushed, becoming upvalues 1 and 2, so c's index depends on which objects
        // precede it.
        unsigned bit = 1;
        for (void* object : objects) {
            if (row->carries & bit) {
                lua_pushlightuserdata(L, object);
                ++carried;
            }
            bit <<= 1;
        }
        // The closure takes exactly the pushed objects as upvalues, in list order.
        lua_pushcclosure(L, row->function.function, carried);
        lua_setfield(L, -2, row->function.name);
    }
    // Pops the module table fetched by lua_getglobal, leaving the stack as it was.
    lua_pop(L, 1);
}

Coro::WaitOnCall& registry(lua_State* L)
{
    // These fixed indices hold only for functions whose carries bits put the registry first, the
    // toolkit manager second and the animations third.
    return upvalue<Coro::WaitOnCall>(L, 1);
}

Toolkit::Manager& manager_beside_registry(lua_State* L)
{
    return upvalue<Toolkit::Manager>(L, 2);
}

Toolkit::Manager& manager_alone(lua_State* L)
{
    return upvalue<Toolkit::Manager>(L, 1);
}

Interpolation::Manager& animations(lua_State* L)
{
    return upvalue<Interpolation::Manager>(L, 3);
}

// The registry's error is raised as a Lua error whatever the function's
// outcome for engine errors is, once the exception is gone.
Coro::Waitable& get_waitable(lua_State* L, int index)
{
    luaR::check_type(L, index, LUA_TNUMBER, "bad handle value?");
    const std::uint64_t handle = luaR::to_uint64(lua_tonumber(L, index));
    std::shared_ptr<Coro::Waitable> waitable;
    std::string error;
    try {
        waitable = registry(L).get_waitable(handle);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    if (!waitable)
        luaL_error(L, "%s", error.c_str());
    return *waitable;
}

Toolkit::Widget& get_widget(lua_State* L, int index)
{
    Toolkit::Widget* widget = widget_of(get_waitable(L, index));
    if (!widget)
        luaL_error(L, "Handle %f was not a widget",
                   static_cast<lua_Number>(luaR::to_uint64(lua_tonumber(L, index))));
    return *widget;
}

Ogre::SceneNode& get_node(lua_State* L, int index, Ogre::SceneManager& scene)
{
    luaR::check_type(L, index, LUA_TSTRING, "bad handle value?");
    const char* name = lua_tostring(L, index);
    if (!scene.hasSceneNode(name))
        luaL_error(L, "No SceneNode called [%s] was found", name);
    return *scene.getSceneNode(name);
}

bool optional_boolean(lua_State* L, int index)
{
    // Absent or nil reads as true. Any other non-boolean value raises "bad boolean value?".
    if (lua_isnoneornil(L, index))
        return true;
    luaR::check_type(L, index, LUA_TBOOLEAN, "bad boolean value?");
    return lua_toboolean(L, index) != 0;
}

void set_text_entry_fields(lua_State* L, const Toolkit::TextEntry& entry)
{
    lua_pushnumber(L, entry.max_length);
    // The key "max length" contains a space, so Lua reads it as t["max length"].
    lua_setfield(L, -2, "max length");
    lua_pushlstring(L, entry.text.data(), entry.text.size());
    lua_setfield(L, -2, "text");
    lua_pushboolean(L, entry.is_key_entry);
    lua_setfield(L, -2, "is_key");
}

place place_of(const Toolkit::Widget& widget)
{
    unsigned width = 0, height = 0, depth = 0;
    widget.manager.get_render_target_metrics(width, height, depth);
    // Pixels are divided by the render target's size. For example, left 480 on a 1920-wide target
    // gives 0.25.
    return {double(widget.container->getLeft()) / width, double(widget.container->getTop()) / height};
}

} // namespace Scriptable::detail
