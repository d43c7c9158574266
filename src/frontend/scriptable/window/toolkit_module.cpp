#include "frontend/scriptable/window/toolkit_module.h"

#include "luaR/boundary.h"
#include "frontend/scriptable/window/detail/module_functions.h"
#include "frontend/scriptable/window/detail/module_support.h"

namespace {

using namespace Scriptable::toolkit_functions;

// The engine objects a function carries as upvalues, in this order: the
// handle registry, the interface manager, the animation manager.
enum : unsigned { with_registry = 1, with_manager = 2, with_both = 3, with_all = 7 };

// Every function of the module, in the order the table is filled.
const Scriptable::detail::bound_function functions[] = {
    {luaR::reg::of<set_size>("set_size"), with_both},
    {luaR::reg::of<get_size>("get_size"), with_both},
    // An anchor handle that names nothing ends the task as an engine error.
    {luaR::reg::of<set_position, luaR::escapes>("set_position"), with_both},
    {luaR::reg::of<get_position>("get_position"), with_both},
    {luaR::reg::of<set_tooltip>("set_tooltip"), with_registry},
    {luaR::reg::of<get_tooltip>("get_tooltip"), with_registry},
    {luaR::reg::of<enable_tooltips>("enable_tooltips"), with_manager},
    {luaR::reg::of<kill_tooltip>("kill_tooltip"), with_manager},
    {luaR::reg::of<get_type>("get_type"), with_registry},
    {luaR::reg::of<get_cursor_type>("get_cursor_type"), with_registry},
    {luaR::reg::of<set_cursor_type>("set_cursor_type"), with_registry},
    {luaR::reg::of<set_material>("set_material"), with_registry},
    {luaR::reg::of<get_material>("get_material"), with_registry},
    {luaR::reg::of<set_icon>("set_icon"), with_registry},
    {luaR::reg::of<get_icon>("get_icon"), with_registry},
    {luaR::reg::of<set_glow>("set_glow"), with_registry},
    {luaR::reg::of<get_glow>("get_glow"), with_registry},
    {luaR::reg::of<get_specification>("get_specification"), with_registry},
    {luaR::reg::of<get_screen_info>("get_screen_info"), with_manager},
    {luaR::reg::of<get_widget_count>("get_widget_count"), with_manager},
    {luaR::reg::of<get_widget_names>("get_widget_names"), with_manager},
    {luaR::reg::of<describe>("describe"), with_registry},
    {luaR::reg::of<text_entry_data>("text_entry_data"), with_registry},
    {luaR::reg::of<set_text_entry>("set_text_entry"), with_registry},
    {luaR::reg::of<set_text>("set_text"), with_registry},
    {luaR::reg::of<intercept>("intercept"), with_registry},
    {luaR::reg::of<is_interceptor>("is_interceptor"), with_registry},
    {luaR::reg::of<enable>("enable"), with_registry},
    {luaR::reg::of<is_enabled>("is_enabled"), with_registry},
    {luaR::reg::of<lock>("lock"), with_registry},
    {luaR::reg::of<is_locked>("is_locked"), with_registry},
    {luaR::reg::of<hide>("hide"), with_registry},
    {luaR::reg::of<is_hidden>("is_hidden"), with_registry},
    {luaR::reg::of<enable_text>("enable_text"), with_registry},
    {luaR::reg::of<add_to_container>("add_to_container"), with_registry},
    {luaR::reg::of<clear_container>("clear_container"), with_registry},
    {luaR::reg::of<remove_from_container>("remove_from_container"), with_registry},
    {luaR::reg::of<get_container_children>("get_container_children"), with_both},
    {luaR::reg::of<consume>("consume"), with_manager},
    {luaR::reg::of<block>("block"), with_registry},
    {luaR::reg::of<is_blocked>("is_blocked"), with_registry},
    {luaR::reg::of<animate>("animate"), with_all},
    {luaR::reg::of<clear_current_widget>("clear_current_widget"), with_manager},
    {luaR::reg::of<set_transparency>("set_transparency"), with_registry},
    {luaR::reg::of<set_sfx_name>("set_sfx_name"), with_registry},
};

} // namespace

int luaopen_toolkit(lua_State* L, Coro::WaitOnCall& waits, Toolkit::Manager& manager,
                    Interpolation::Manager& animations)
{
    Scriptable::detail::open_bound_module(L, "toolkit", functions, {&waits, &manager, &animations});
    return 0;
}
