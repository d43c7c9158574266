/*
 * Turns Lua arguments into engine objects. A number is looked up as a handle in the wait registry;
 * get_widget narrows that waitable through widget_of; get_node resolves a scene node from its
 * string name. Each raises a Lua error rather than returning an empty result.
 */
#include "frontend/scriptable/window/detail/handle_arguments.h"

#include "core/logging.h"
#include "coro/wait_on.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/toolkit_upvalues.h"
#include "frontend/scriptable/window/widgets.h"

#include <OGRE/OgreSceneManager.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Scriptable::detail {

// The registry's error is raised as a Lua error whatever the function's
// outcome for engine errors is, once the exception is gone.
Coro::Waitable& get_waitable(lua_State* L, int index, Coro::WaitOnCall& handles)
{
    luaR::check_type(L, index, LUA_TNUMBER, "bad handle value?");
    // The Lua number is converted to the registry's 64-bit handle type before lookup.
    const std::uint64_t handle = luaR::to_uint64(lua_tonumber(L, index));
    std::shared_ptr<Coro::Waitable> waitable;
    std::string error;
    try {
        // The lookup runs inside try, and only its message is kept. The Lua error is raised after
        // the catch block has ended.
        waitable = handles.get_waitable(handle);
    } catch (const std::runtime_error& e) {
        error = logging::message_of(e);
    }
    // A null result that came without an exception raises with an empty message.
    if (!waitable)
        luaR::error(L, error);
    return *waitable;
}

Toolkit::Widget& get_widget(lua_State* L, int index)
{
    // The handle is looked up in the registry carried by the toolkit module's upvalues.
    Toolkit::Widget* widget = widget_of(get_waitable(L, index, toolkit_upvalues::handles(L)));
    if (!widget)
        luaL_error(L, "Handle %f was not a widget",
                   static_cast<lua_Number>(luaR::to_uint64(lua_tonumber(L, index))));
    return *widget;
}

Ogre::SceneNode& get_node(lua_State* L, int index, Ogre::SceneManager& scene)
{
    luaR::check_type(L, index, LUA_TSTRING, "bad handle value?");
    const std::string name = luaR::checked_string(L, index);
    if (!scene.hasSceneNode(name))
        luaR::error(L, "No SceneNode called [" + logging::bounded(name) + "] was found");
    return *scene.getSceneNode(name);
}

} // namespace Scriptable::detail
