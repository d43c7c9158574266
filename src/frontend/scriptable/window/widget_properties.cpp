// The functions of the `toolkit` module that set and read a widget's size,
// tooltip, names, materials, transparency and sound.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "toolkit/manager.h"
#include "toolkit/widget.h"

#include <string>

namespace Scriptable::toolkit_functions {

namespace {

using detail::get_widget;

// h: a text that the widget holds.
template <std::string Toolkit::Widget::*Field>
int get_field(lua_State* L)
{
    luaR::push_string(L, get_widget(L, 1).*Field);
    return 1;
}

// h, text: stored as it is; the text is required.
template <std::string Toolkit::Widget::*Field>
int set_field(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    widget.*Field = luaR::checked_string(L, 2);
    return 0;
}

// h [, name]: the kind's own setter; absent or nil is the empty name.
template <void (Toolkit::Widget::*Set)(std::string)>
int set_name(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    (widget.*Set)(luaR::optional_string(L, 2, ""));
    return 0;
}

// h: what the kind answers.
template <std::string (Toolkit::Widget::*Get)()>
int get_name(lua_State* L)
{
    luaR::push_string(L, (get_widget(L, 1).*Get)());
    return 1;
}

} // namespace

// h [, w] [, height], in reference pixels: an absent or nil one keeps the
// widget's present value. NaN and infinite sizes are refused; sizes beyond
// what the toolkit draws are clamped by the widget.
int set_size(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    const double w = luaR::finite(L, luaL_optnumber(L, 2, widget.vw * Toolkit::Manager::magic_height),
                                  "toolkit.set_size: w");
    const double h = luaR::finite(L, luaL_optnumber(L, 3, widget.vh * Toolkit::Manager::magic_height),
                                  "toolkit.set_size: h");
    widget.set_vw(w / Toolkit::Manager::magic_height);
    widget.set_vh(h / Toolkit::Manager::magic_height);
    widget.calc_size(false);
    return 0;
}

int get_size(lua_State* L)
{
    const Toolkit::Widget& widget = get_widget(L, 1);
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, widget.vw * Toolkit::Manager::magic_height);
    lua_setfield(L, -2, "w");
    lua_pushnumber(L, widget.vh * Toolkit::Manager::magic_height);
    lua_setfield(L, -2, "h");
    return 1;
}

// h, text [, delay]: the text in the tooltip's white style. A delay of NaN,
// after which the tooltip would never show, is refused.
int set_tooltip(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    const std::string text = luaR::checked_string(L, 2);
    const double delay = luaR::seconds(L, luaL_optnumber(L, 3, 0.5), "toolkit.set_tooltip: delay");
    widget.tooltip_text = "{white}  " + text + " {}";
    widget.tooltip_delay = delay;
    return 0;
}

int get_tooltip(lua_State* L)
{
    return get_field<&Toolkit::Widget::tooltip_text>(L);
}

int get_type(lua_State* L)
{
    return get_field<&Toolkit::Widget::type>(L);
}

int get_cursor_type(lua_State* L)
{
    return get_field<&Toolkit::Widget::cursor_type>(L);
}

int set_cursor_type(lua_State* L)
{
    return set_field<&Toolkit::Widget::cursor_type>(L);
}

int set_material(lua_State* L)
{
    return set_name<&Toolkit::Widget::set_material_name>(L);
}

int get_material(lua_State* L)
{
    return get_name<&Toolkit::Widget::get_material_name>(L);
}

int set_icon(lua_State* L)
{
    return set_name<&Toolkit::Widget::set_icon_name>(L);
}

int get_icon(lua_State* L)
{
    return get_name<&Toolkit::Widget::get_icon_name>(L);
}

int set_glow(lua_State* L)
{
    return set_name<&Toolkit::Widget::set_glow_name>(L);
}

int get_glow(lua_State* L)
{
    return get_name<&Toolkit::Widget::get_glow_name>(L);
}

// h, value: 0 opaque, 1 invisible, over the element and its child containers.
int set_transparency(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    const double value = luaR::finite(L, luaL_checknumber(L, 2), "toolkit.set_transparency: value");
    widget.set_transparency(widget.container, value);
    return 0;
}

// The sound that an alpha fade ending with the tag "sfx" plays.
int set_sfx_name(lua_State* L)
{
    return set_field<&Toolkit::Widget::sfx_name>(L);
}

} // namespace Scriptable::toolkit_functions
