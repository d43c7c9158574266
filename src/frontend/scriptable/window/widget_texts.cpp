// The functions of the `toolkit` module for the texts of buttons and text
// entries: on another kind each warns and does nothing, before it reads its
// other arguments. The fields of a text entry, which its description gives
// too.

#include "frontend/scriptable/window/detail/module_functions.h"

#include "core/logging.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/handle_arguments.h"
#include "frontend/scriptable/window/detail/widget_texts.h"
#include "toolkit/button.h"
#include "toolkit/text_entry.h"

namespace Scriptable::detail {

void set_text_entry_fields(lua_State* L, const Toolkit::TextEntry& entry)
{
    lua_pushnumber(L, entry.max_length);
    lua_setfield(L, -2, "max length");
    luaR::push_string(L, entry.text);
    lua_setfield(L, -2, "text");
    lua_pushboolean(L, entry.is_key_entry);
    lua_setfield(L, -2, "is_key");
}

} // namespace Scriptable::detail

namespace Scriptable::toolkit_functions {

namespace {

Toolkit::TextEntry* text_entry(lua_State* L)
{
    return dynamic_cast<Toolkit::TextEntry*>(&detail::get_widget(L, 1));
}

} // namespace

// h: {"max length", "text", "is_key"} of a text entry.
int text_entry_data(lua_State* L)
{
    const Toolkit::TextEntry* entry = text_entry(L);
    if (!entry) {
        VRDN_WARNING << "widget is not of type Toolkit::TextEntry!";
        return 0;
    }
    lua_createtable(L, 0, 3);
    detail::set_text_entry_fields(L, *entry);
    return 1;
}

// h, text: the entry's text, the cursor at its end.
int set_text_entry(lua_State* L)
{
    Toolkit::TextEntry* entry = text_entry(L);
    if (!entry) {
        VRDN_WARNING << "widget is not of type Toolkit::TextEntry!";
        return 0;
    }
    entry->set_text(luaR::checked_string(L, 2));
    return 0;
}

// h, text: a button's or card's caption, drawn at half its font size; an
// empty text keeps the old caption.
int set_text(lua_State* L)
{
    auto* button = dynamic_cast<Toolkit::Button*>(&detail::get_widget(L, 1));
    if (!button) {
        VRDN_WARNING << "widget is not of type Toolkit::Button!";
        return 0;
    }
    button->set_text(luaR::checked_string(L, 2), true);
    return 0;
}

} // namespace Scriptable::toolkit_functions
