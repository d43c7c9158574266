#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_WIDGET_TEXTS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_WIDGET_TEXTS_H

#include <lua.hpp>

namespace Toolkit {
class TextEntry;
}

namespace Scriptable::detail {

// Sets "max length", "text" and "is_key" of the entry in the table on top:
// toolkit.text_entry_data's table and a text entry's description.
void set_text_entry_fields(lua_State* L, const Toolkit::TextEntry& entry);

} // namespace Scriptable::detail

#endif
