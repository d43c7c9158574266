#include "frontend/scriptable/window/widgets.h"

#include "frontend/scriptable/window/detail/widget_places.h"
#include "frontend/scriptable/window/detail/widget_texts.h"
#include "toolkit/manager.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <array>

namespace Scriptable {

namespace {

// One event that a wrapper reports: its name and the engine signal behind it.
template <class Source>
struct event {
    const char* name;
    sigc::signal<void> Source::*signal;
    // Not reported while the widget is blocked (hiding blocks it too).
    bool held_while_blocked;
};

// The events of each kind, in connection order; kinds not listed report none.
template <class Kind>
struct reported {
    static constexpr std::array<event<Kind>, 0> events{};
};

template <>
struct reported<Toolkit::Button> {
    static constexpr event<Toolkit::Button> events[] = {
        {"clicked", &Toolkit::Button::click_signal, false},
        {"entered", &Toolkit::Widget::entered, false},
        {"left", &Toolkit::Widget::left, false},
    };
};

// A card is a button.
template <>
struct reported<Toolkit::Card> : reported<Toolkit::Button> {};

// The image's own hover handler keeps the widget's hover connections, which
// blocking blocks; its script events stand aside by themselves instead.
template <>
struct reported<Toolkit::Image> {
    static constexpr event<Toolkit::Image> events[] = {
        {"clicked", &Toolkit::Image::click_signal, false},
        {"entered", &Toolkit::Widget::entered, true},
        {"left", &Toolkit::Widget::left, true},
    };
};

// The tile shows its description on hover itself.
template <>
struct reported<Toolkit::Achievement> {
    static constexpr event<Toolkit::Image> events[] = {
        {"clicked", &Toolkit::Image::click_signal, false},
    };
};

template <>
struct reported<Toolkit::Cartoon> {
    static constexpr event<Toolkit::Cartoon> events[] = {
        {"finished", &Toolkit::Cartoon::finished, false},
    };
};

// The fields that only some kinds add to their description.
void describe_kind(lua_State*, const Toolkit::Widget&) {}

void describe_kind(lua_State* L, const Toolkit::TextEntry& entry)
{
    detail::set_text_entry_fields(L, entry);
}

void set_number(lua_State* L, const char* key, double value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

} // namespace

template <class Kind>
void Wrapper<Kind>::on_wait()
{
    waited.open([this](std::vector<sigc::connection>& connections) {
        for (const auto& row : reported<Kind>::events)
            connections.push_back((this->*row.signal).connect([this, row] {
                if (!(row.held_while_blocked && this->blocked))
                    Waitable::signal(row.name);
            }));
    });
}

template <class Kind>
void Wrapper<Kind>::cancel_wait()
{
    waited.close();
}

template <class Kind>
void Wrapper<Kind>::describe(lua_State* L, Coro::stackcheck& guard)
{
    guard.clear();
    lua_newtable(L);
    set_number(L, "handle", static_cast<lua_Number>(handle));
    const std::string& name = this->container->getName();
    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, -2, "name");
    const detail::place place = detail::place_of(*this);
    set_number(L, "x", place.x);
    set_number(L, "y", place.y);
    set_number(L, "w", this->vw);
    set_number(L, "h", this->vh);
    describe_kind(L, static_cast<const Kind&>(*this));
}

Button::Button(Toolkit::Manager& manager, const std::string& name, Toolkit::position_t x, Toolkit::position_t y,
               double w, double h, const std::string& base, const std::string& fg, const std::string& border,
               const std::string& icon, bool no_pressed, bool no_selected_hover, bool hidden,
               Toolkit::flip_state flip, Toolkit::flip_state flip_icon, std::string text, std::uint32_t font_size,
               const std::string& sfx, bool no_rollover_sfx)
    : Wrapper(manager, name, std::move(x), std::move(y), w, h, base, fg, border, icon, no_pressed,
              no_selected_hover, hidden, true, flip, flip_icon, std::move(text), font_size, sfx, no_rollover_sfx)
{
}

Toolkit::Widget* widget_of(Coro::Waitable& waitable)
{
    return dynamic_cast<Toolkit::Widget*>(&waitable);
}

template class Wrapper<Toolkit::Image>;
template class Wrapper<Toolkit::Cartoon>;
template class Wrapper<Toolkit::Container>;
template class Wrapper<Toolkit::Achievement>;
template class Wrapper<Toolkit::Card>;
template class Wrapper<Toolkit::TextArea>;
template class Wrapper<Toolkit::Button>;
template class Wrapper<Toolkit::TextEntry>;

} // namespace Scriptable
