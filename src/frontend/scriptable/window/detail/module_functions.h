#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MODULE_FUNCTIONS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_MODULE_FUNCTIONS_H

#include <lua.hpp>

// The functions of the `toolkit` module, each under its Lua name; the table
// of toolkit_module.cpp gives them their order, and each reads the module's
// objects through toolkit_upvalues.h.
namespace Scriptable::toolkit_functions {

// The widget's state (widget_state.cpp): the optional-boolean setters and
// their getters, and the manager's flags and tooltip.
int intercept(lua_State* L);
int is_interceptor(lua_State* L);
int enable(lua_State* L);
int is_enabled(lua_State* L);
int lock(lua_State* L);
int is_locked(lua_State* L);
int hide(lua_State* L);
int is_hidden(lua_State* L);
int block(lua_State* L);
int is_blocked(lua_State* L);
int enable_text(lua_State* L);
int enable_tooltips(lua_State* L);
int consume(lua_State* L);
int kill_tooltip(lua_State* L);

// The widget's properties (widget_properties.cpp).
int set_size(lua_State* L);
int get_size(lua_State* L);
int set_tooltip(lua_State* L);
int get_tooltip(lua_State* L);
int get_type(lua_State* L);
int get_cursor_type(lua_State* L);
int set_cursor_type(lua_State* L);
int set_material(lua_State* L);
int get_material(lua_State* L);
int set_icon(lua_State* L);
int get_icon(lua_State* L);
int set_glow(lua_State* L);
int get_glow(lua_State* L);
int set_transparency(lua_State* L);
int set_sfx_name(lua_State* L);

// The texts of buttons and text entries (widget_texts.cpp).
int text_entry_data(lua_State* L);
int set_text_entry(lua_State* L);
int set_text(lua_State* L);

// A widget's place and its inspection (widget_places.cpp).
int set_position(lua_State* L);
int get_position(lua_State* L);
int describe(lua_State* L);
int get_specification(lua_State* L);

// The screen and the manager (screen_functions.cpp).
int get_screen_info(lua_State* L);
int get_widget_count(lua_State* L);
int get_widget_names(lua_State* L);
int clear_current_widget(lua_State* L);

// Containers (containers.cpp).
int add_to_container(lua_State* L);
int clear_container(lua_State* L);
int remove_from_container(lua_State* L);
int get_container_children(lua_State* L);

// Widget animations (animate.cpp).
int animate(lua_State* L);

} // namespace Scriptable::toolkit_functions

#endif
