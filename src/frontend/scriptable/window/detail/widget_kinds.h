#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_WIDGET_KINDS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_WIDGET_KINDS_H

#include "toolkit/flip_state.h"
#include "toolkit/position.h"

#include <lua.hpp>

#include <memory>
#include <string>

namespace Coro {
class Waitable;
}

namespace Toolkit {
class Manager;
class Widget;
} // namespace Toolkit

namespace Scriptable::detail {

// The keys that every kind's table has, read and converted: the size in
// fractions of the screen height, the anchors by element name.
struct common_keys {
    std::string name;
    Toolkit::position_t x;
    Toolkit::position_t y;
    std::string base;
    std::string icon;
    bool hidden = false;
    double w = 0.0;
    double h = 0.0;
    Toolkit::flip_state flip = Toolkit::flip_none;
};

// A built wrapper, as its two parts.
struct built_widget {
    std::shared_ptr<Coro::Waitable> waitable;
    Toolkit::Widget* widget = nullptr;
};

// Reads the keys of the kind from the table at `table` and builds its
// wrapper; throws "CreateWidgetCall: invalid type: <kind>" for a kind that
// is none of "image", "cartoon", "container", "achievement", "card", "text",
// "button" and "text_entry".
built_widget build_widget(const std::string& kind, Toolkit::Manager& manager, lua_State* L, int table,
                          const common_keys& keys);

} // namespace Scriptable::detail

#endif
