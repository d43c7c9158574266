// The functions of the `toolkit` module that set and read a widget's state
// flags, and the manager's flags and tooltip.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "frontend/scriptable/window/detail/arguments.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/toolkit_upvalues.h"
#include "toolkit/manager.h"
#include "toolkit/widget.h"

namespace Scriptable::toolkit_functions {

namespace {

using detail::get_widget;
using detail::optional_boolean;

// h [, flag]: the widget's own setter, so that each kind applies the state.
template <void (Toolkit::Widget::*Set)(bool)>
int set_flag(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    const bool value = optional_boolean(L, 2);
    (widget.*Set)(value);
    return 0;
}

template <bool Toolkit::Widget::*Flag>
int get_flag(lua_State* L)
{
    lua_pushboolean(L, get_widget(L, 1).*Flag);
    return 1;
}

// [flag]: a flag of the manager.
template <bool Toolkit::Manager::*Flag>
int set_manager_flag(lua_State* L)
{
    toolkit_upvalues::interface_manager(L).*Flag = optional_boolean(L, 1);
    return 0;
}

} // namespace

// The pointer finds only intercepting widgets: false lets it through.
int intercept(lua_State* L)
{
    Toolkit::Widget& widget = get_widget(L, 1);
    widget.interceptor = optional_boolean(L, 2);
    return 0;
}

int is_interceptor(lua_State* L)
{
    return get_flag<&Toolkit::Widget::interceptor>(L);
}

int enable(lua_State* L)
{
    return set_flag<&Toolkit::Widget::enable>(L);
}

int is_enabled(lua_State* L)
{
    return get_flag<&Toolkit::Widget::enabled>(L);
}

int lock(lua_State* L)
{
    return set_flag<&Toolkit::Widget::lock>(L);
}

int is_locked(lua_State* L)
{
    return get_flag<&Toolkit::Widget::locked>(L);
}

int hide(lua_State* L)
{
    return set_flag<&Toolkit::Widget::make_hidden>(L);
}

int is_hidden(lua_State* L)
{
    return get_flag<&Toolkit::Widget::hidden>(L);
}

int block(lua_State* L)
{
    return set_flag<&Toolkit::Widget::block>(L);
}

int is_blocked(lua_State* L)
{
    return get_flag<&Toolkit::Widget::blocked>(L);
}

// Only cards react.
int enable_text(lua_State* L)
{
    return set_flag<&Toolkit::Widget::enable_text>(L);
}

int enable_tooltips(lua_State* L)
{
    return set_manager_flag<&Toolkit::Manager::tooltips_enabled>(L);
}

int consume(lua_State* L)
{
    return set_manager_flag<&Toolkit::Manager::consume>(L);
}

// Cancels a pending tooltip and removes a shown one.
int kill_tooltip(lua_State* L)
{
    toolkit_upvalues::interface_manager(L).kill_tooltip(true);
    return 0;
}

} // namespace Scriptable::toolkit_functions
