#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_TOOLKIT_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_TOOLKIT_MODULE_H

struct lua_State;

namespace Coro {
class WaitOnCall;
}

namespace Interpolation {
class Manager;
}

namespace Toolkit {
class Manager;
}

// Opens the Lua module `toolkit` (the global table and
// package.loaded.toolkit): the functions that read and change the widgets
// that scripts made with dulo.create_widget, each taking the widget's handle
// first. A value that is not a number, a handle that names nothing and one
// that names no widget are Lua errors; a function that needs another widget
// kind logs a warning and does nothing. The three objects must outlive the
// Lua state.
int luaopen_toolkit(lua_State* L, Coro::WaitOnCall& waits, Toolkit::Manager& manager,
                    Interpolation::Manager& animations);

#endif
