// The functions of the `toolkit` module that move a widget by position
// arrays, read them back and describe the widget; the widget's place, which
// descriptions and animations start from too.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "coro/wait_on.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/positions.h"
#include "frontend/scriptable/window/detail/toolkit_upvalues.h"
#include "frontend/scriptable/window/detail/widget_places.h"
#include "frontend/scriptable/window/widgets.h"
#include "toolkit/manager.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Scriptable::detail {

place place_of(const Toolkit::Widget& widget)
{
    unsigned width = 0, height = 0, depth = 0;
    widget.manager.get_render_target_metrics(width, height, depth);
    return {double(widget.container->getLeft()) / width, double(widget.container->getTop()) / height};
}

} // namespace Scriptable::detail

namespace Scriptable::toolkit_functions {

namespace {

using detail::get_widget;

// The position array at argument `index`: its elements up to the first nil
// must be numbers (those past the fourth are read and ignored, missing ones
// are 0), and those that place the element finite ones (positions.h). An
// anchor handle that names nothing lets the registry's error go on into the
// interpreter; one that names no widget raises "Handle <h> was not a widget".
Toolkit::position_t read_position(lua_State* L, int index, const char* subject)
{
    luaR::check_type(L, index, LUA_TTABLE, "Not a table!");
    std::vector<double> elements;
    for (int i = 1;; ++i) {
        lua_rawgeti(L, index, i);
        if (lua_isnil(L, -1))
            break;
        luaR::check_type(L, -1, LUA_TNUMBER, "bad position value?");
        elements.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    const detail::position_array array(elements);
    if (const std::optional<double> number = array.not_finite())
        luaL_error(L, "%s", checked::not_finite(subject, *number).c_str());
    if (array.on_root())
        return array.to_position(toolkit_upvalues::interface_manager(L).root_name());
    const std::uint64_t handle = luaR::to_uint64(array.anchor);
    const Toolkit::Widget* anchor = widget_of(*toolkit_upvalues::handles(L).get_waitable(handle));
    if (!anchor)
        luaL_error(L, "Handle %f was not a widget", static_cast<lua_Number>(handle));
    return array.to_position(anchor->container->getName());
}

// {a, anchor handle, ra, offset in reference pixels}; the anchor found by
// its element name, on a hidden layer too.
void push_position(lua_State* L, const Toolkit::position_t& position)
{
    double anchor = 0.0;
    if (position.r != toolkit_upvalues::interface_manager(L).root_name()) {
        const Toolkit::Widget* widget = Toolkit::Manager::widget_named(position.r);
        if (!widget)
            luaR::error(L, "No known widget called: " + logging::bounded(position.r));
        anchor = static_cast<lua_Number>(widget->script_handle);
    }
    const double elements[] = {position.a, anchor, position.ra, position.ro * Toolkit::Manager::magic_height};
    lua_createtable(L, 4, 0);
    for (int i = 0; i < 4; ++i) {
        lua_pushnumber(L, elements[i]);
        lua_rawseti(L, -2, i + 1);
    }
}

void set_number(lua_State* L, const char* key, double value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

} // namespace

// h, xpos, ypos: both arrays are read before anything moves.
int set_position(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    Toolkit::position_t x = read_position(L, 2, "toolkit.set_position: x");
    Toolkit::position_t y = read_position(L, 3, "toolkit.set_position: y");
    widget.set_xpos(std::move(x));
    widget.set_ypos(std::move(y));
    widget.calc_pos(false);
    return 0;
}

int get_position(lua_State* L)
{
    const Toolkit::Widget& widget = get_widget(L, 1);
    lua_createtable(L, 0, 2);
    push_position(L, widget.x);
    lua_setfield(L, -2, "x");
    push_position(L, widget.y);
    lua_setfield(L, -2, "y");
    return 1;
}

// {w, h, x, y, handle, name}: the size as fractions of the screen height,
// the place as fractions of its width and height.
int describe(lua_State* L)
{
    const Toolkit::Widget& widget = get_widget(L, 1);
    const detail::place place = detail::place_of(widget);
    lua_createtable(L, 0, 6);
    set_number(L, "w", widget.vw);
    set_number(L, "h", widget.vh);
    set_number(L, "x", place.x);
    set_number(L, "y", place.y);
    set_number(L, "handle", static_cast<lua_Number>(widget.script_handle));
    const std::string& name = widget.container->getName();
    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, -2, "name");
    return 1;
}

int get_specification(lua_State* L)
{
    const std::string text = "specification:\n" + get_widget(L, 1).get_specification() + "\n";
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

} // namespace Scriptable::toolkit_functions
