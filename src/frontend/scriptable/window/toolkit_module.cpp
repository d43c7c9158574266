#include "frontend/scriptable/window/toolkit_module.h"

#include "frontend/luaR/boundary.h"
#include "frontend/scriptable/window/detail/module_functions.h"

namespace {

using namespace Scriptable::toolkit_functions;

// The engine objects a function carries as upvalues, in this order.
enum upvalues { with_registry, with_manager, with_both };

struct entry {
    luaR::reg function;
    upvalues carried;
};

// Every function of the module, in the order the table is filled.
const entry functions[] = {
    {luaR::reg::of<set_size>("set_size"), with_both},
    {luaR::reg::of<get_size>("get_size"), with_both},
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
    {luaR::reg::of<consume>("consume"), with_manager},
    {luaR::reg::of<block>("block"), with_registry},
    {luaR::reg::of<is_blocked>("is_blocked"), with_registry},
    {luaR::reg::of<set_transparency>("set_transparency"), with_registry},
    {luaR::reg::of<set_sfx_name>("set_sfx_name"), with_registry},
};

} // namespace

int luaopen_toolkit(lua_State* L, Coro::WaitOnCall& waits, Toolkit::Manager& manager, Interpolation::Manager&)
{
    luaR::open_module(L, "toolkit", nullptr, 0);
    lua_getglobal(L, "toolkit");
    for (const entry& e : functions) {
        int count = 0;
        if (e.carried != with_manager) {
            lua_pushlightuserdata(L, &waits);
            ++count;
        }
        if (e.carried != with_registry) {
            lua_pushlightuserdata(L, &manager);
            ++count;
        }
        lua_pushcclosure(L, e.function.function, count);
        lua_setfield(L, -2, e.function.name);
    }
    lua_pop(L, 1);
    return 0;
}
