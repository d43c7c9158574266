#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_HANDLE_ARGUMENTS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_HANDLE_ARGUMENTS_H

// The readers of the arguments that name an engine object: a waitable by the
// handle a script holds, a scene node by its name.

#include <lua.hpp>

namespace Coro {
class WaitOnCall;
class Waitable;
} // namespace Coro

namespace Ogre {
class SceneManager;
class SceneNode;
} // namespace Ogre

namespace Toolkit {
class Widget;
}

namespace Scriptable::detail {

// The waitable whose handle is argument `index`: a Lua number only, looked
// up in `handles`, which keeps it alive. Raises "bad handle value?: expected
// number, got <type>" or the registry's unknown-handle message.
Coro::Waitable& get_waitable(lua_State* L, int index, Coro::WaitOnCall& handles);

// The widget whose handle is argument `index` of a function of the `toolkit`
// module, as get_waitable finds it among the module's handles; raises
// "Handle <h> was not a widget" for another waitable.
Toolkit::Widget& get_widget(lua_State* L, int index);

// The scene node of `scene` named by argument `index`: a Lua string only
// ("bad handle value?: expected string, got <type>"); raises "No SceneNode
// called [<name>] was found" for a name the scene lacks.
Ogre::SceneNode& get_node(lua_State* L, int index, Ogre::SceneManager& scene);

} // namespace Scriptable::detail

#endif
