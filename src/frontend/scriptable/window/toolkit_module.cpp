/*
 * Assembles the Lua module `toolkit` from the widget functions declared in module_functions.h,
 * among them those defined in screen_functions.cpp, widget_places.cpp and widget_properties.cpp.
 * luaopen_toolkit hands the function table and the addresses of three objects to
 * luaR::open_bound_module, and each function later reaches those objects through toolkit_upvalues.
 * Only set_position is registered with luaR::escapes; every other entry uses the plain
 * registration.
 */
#include "frontend/scriptable/window/toolkit_module.h"

#include "luaR/boundary.h"
#include "luaR/bound_module.h"
#include "frontend/scriptable/window/detail/module_functions.h"

namespace {

using namespace Scriptable::toolkit_functions;

// Every function of the module, in the order the table is filled.
const luaR::reg functions[] = {
    luaR::reg::of<set_size>("set_size"),
    luaR::reg::of<get_size>("get_size"),
    // An anchor handle that names nothing ends the task as an engine error.
    luaR::reg::of<set_position, luaR::escapes>("set_position"),
    luaR::reg::of<get_position>("get_position"),
    luaR::reg::of<set_tooltip>("set_tooltip"),
    luaR::reg::of<get_tooltip>("get_tooltip"),
    luaR::reg::of<enable_tooltips>("enable_tooltips"),
    luaR::reg::of<kill_tooltip>("kill_tooltip"),
    luaR::reg::of<get_type>("get_type"),
    luaR::reg::of<get_cursor_type>("get_cursor_type"),
    luaR::reg::of<set_cursor_type>("set_cursor_type"),
    luaR::reg::of<set_material>("set_material"),
    luaR::reg::of<get_material>("get_material"),
    luaR::reg::of<set_icon>("set_icon"),
    luaR::reg::of<get_icon>("get_icon"),
    luaR::reg::of<set_glow>("set_glow"),
    luaR::reg::of<get_glow>("get_glow"),
    luaR::reg::of<get_specification>("get_specification"),
    luaR::reg::of<get_screen_info>("get_screen_info"),
    luaR::reg::of<get_widget_count>("get_widget_count"),
    luaR::reg::of<get_widget_names>("get_widget_names"),
    luaR::reg::of<describe>("describe"),
    luaR::reg::of<text_entry_data>("text_entry_data"),
    luaR::reg::of<set_text_entry>("set_text_entry"),
    luaR::reg::of<set_text>("set_text"),
    luaR::reg::of<intercept>("intercept"),
    luaR::reg::of<is_interceptor>("is_interceptor"),
    luaR::reg::of<enable>("enable"),
    luaR::reg::of<is_enabled>("is_enabled"),
    luaR::reg::of<lock>("lock"),
    luaR::reg::of<is_locked>("is_locked"),
    luaR::reg::of<hide>("hide"),
    luaR::reg::of<is_hidden>("is_hidden"),
    luaR::reg::of<enable_text>("enable_text"),
    luaR::reg::of<add_to_container>("add_to_container"),
    luaR::reg::of<clear_container>("clear_container"),
    luaR::reg::of<remove_from_container>("remove_from_container"),
    luaR::reg::of<get_container_children>("get_container_children"),
    luaR::reg::of<consume>("consume"),
    luaR::reg::of<block>("block"),
    luaR::reg::of<is_blocked>("is_blocked"),
    luaR::reg::of<animate>("animate"),
    luaR::reg::of<clear_current_widget>("clear_current_widget"),
    luaR::reg::of<set_transparency>("set_transparency"),
    luaR::reg::of<set_sfx_name>("set_sfx_name"),
};

} // namespace

// The three objects are taken by reference, so none can be null. Only their addresses are handed
// on, not copies, so the functions act on these very objects.
int luaopen_toolkit(lua_State* L, Coro::WaitOnCall& waits, Toolkit::Manager& manager,
                    Interpolation::Manager& animations)
{
    // The objects at the places where toolkit_upvalues.h reads them.
    luaR::open_bound_module(L, "toolkit", functions, {&waits, &manager, &animations});
    // Nothing is left on the Lua stack for the caller; scripts reach the module by the name
    // "toolkit".
    return 0;
}
