#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_WIDGETS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_WIDGETS_H

#include "coro/wait_on.h"
#include "toolkit/achievement_tile.h"
#include "toolkit/button.h"
#include "toolkit/card.h"
#include "toolkit/cartoon.h"
#include "toolkit/container.h"
#include "toolkit/image.h"
#include "toolkit/text_area.h"
#include "toolkit/text_entry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Scriptable {

// A widget that scripts hold by handle: a waitable first, so that the handle
// is taken before the widget is built (a widget that fails to build still
// uses a handle up), then a widget kind of the toolkit, built with the
// arguments unchanged. While a task waits on it, the kind's engine signals
// wake the task under fixed event names (the table in widgets.cpp); events
// while no task waits are lost. Owned by the handle registry.
template <class Kind>
class Wrapper : public Coro::Waitable, public Kind {
public:
    template <class... Args>
    explicit Wrapper(Args&&... args)
        : Kind(std::forward<Args>(args)...)
    {
    }

    void on_wait() override;
    void cancel_wait() override;
    // {handle, name, x, y, w, h}: the element's name, its left and top as
    // fractions of the render target's width and height, and the size as
    // fractions of its height; a text entry adds "max length", "text" and
    // "is_key".
    void describe(lua_State* L, Coro::stackcheck& guard) override;

private:
    std::vector<sigc::connection> connections;
};

using Image = Wrapper<Toolkit::Image>;
using Cartoon = Wrapper<Toolkit::Cartoon>;
using Container = Wrapper<Toolkit::Container>;
using Achievement = Wrapper<Toolkit::Achievement>;
using Card = Wrapper<Toolkit::Card>;
using TextArea = Wrapper<Toolkit::TextArea>;
using TextEntry = Wrapper<Toolkit::TextEntry>;

// The button that scripts make always sizes itself: at the end of its
// construction and after a caption change that asks for it.
class Button final : public Wrapper<Toolkit::Button> {
public:
    Button(Toolkit::Manager& manager, const std::string& name, Toolkit::position_t x, Toolkit::position_t y,
           double w, double h, const std::string& base, const std::string& fg, const std::string& border,
           const std::string& icon, bool no_pressed, bool no_selected_hover, bool hidden, Toolkit::flip_state flip,
           Toolkit::flip_state flip_icon, std::string text, std::uint32_t font_size, const std::string& sfx,
           bool no_rollover_sfx);
};

extern template class Wrapper<Toolkit::Image>;
extern template class Wrapper<Toolkit::Cartoon>;
extern template class Wrapper<Toolkit::Container>;
extern template class Wrapper<Toolkit::Achievement>;
extern template class Wrapper<Toolkit::Card>;
extern template class Wrapper<Toolkit::TextArea>;
extern template class Wrapper<Toolkit::Button>;
extern template class Wrapper<Toolkit::TextEntry>;

// The widget part of a waitable; null when it is not a widget.
Toolkit::Widget* widget_of(Coro::Waitable& waitable);

} // namespace Scriptable

#endif
