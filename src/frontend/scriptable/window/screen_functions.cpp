// The functions of the `toolkit` module that report on the screen and the
// interface manager.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "frontend/scriptable/window/detail/toolkit_upvalues.h"
#include "toolkit/manager.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Scriptable::toolkit_functions {

// {x, y, render_target_width, render_target_height, w, h, depth, handle}:
// the render target in pixels and the reference screen's size.
int get_screen_info(lua_State* L)
{
    unsigned width = 0, height = 0, depth = 0;
    toolkit_upvalues::interface_manager(L).get_render_target_metrics(width, height, depth);
    const std::pair<const char*, double> fields[] = {
        {"x", 0.0},
        {"y", 0.0},
        {"render_target_width", width},
        {"render_target_height", height},
        {"w", Toolkit::Manager::magic_width},
        {"h", Toolkit::Manager::magic_height},
        {"depth", depth},
        {"handle", 0.0},
    };
    lua_createtable(L, 0, static_cast<int>(std::size(fields)));
    for (const auto& [key, value] : fields) {
        lua_pushnumber(L, value);
        lua_setfield(L, -2, key);
    }
    return 1;
}

// Tooltips count too.
int get_widget_count(lua_State* L)
{
    lua_pushnumber(L, toolkit_upvalues::interface_manager(L).widget_count);
    return 1;
}

// The names of the layers in use, in ascending z ("tk/0" and so on).
int get_widget_names(lua_State* L)
{
    const std::vector<std::string> names = toolkit_upvalues::interface_manager(L).get_widget_names();
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        lua_pushlstring(L, names[i].data(), names[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// The hovered widget is told that the pointer left it and is forgotten.
int clear_current_widget(lua_State* L)
{
    toolkit_upvalues::interface_manager(L).clear_current_widget();
    return 0;
}

} // namespace Scriptable::toolkit_functions
