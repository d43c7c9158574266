// The eight kinds of widget a script can make: the keys each reads from its
// table, in reading order, and the wrapper each builds from them.

#include "frontend/scriptable/window/detail/widget_kinds.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "layout/engine.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/widgets.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <stdexcept>
#include <utility>

namespace Scriptable::detail {

namespace {

// Text and box materials are drawn on this clear material when the table
// names none.
const char* const clear_material = "ui/auto/clear";

// text, number, whole and flag each read the field `key` of the table at stack index `table`
// through luaR::get_parameter. That call alone decides how a missing or mistyped field is handled.
std::string text(lua_State* L, int table, const char* key)
{
    return luaR::get_parameter<std::string>(L, table, key);
}

double number(lua_State* L, int table, const char* key)
{
    return luaR::get_parameter<double>(L, table, key);
}

unsigned whole(lua_State* L, int table, const char* key)
{
    return luaR::get_parameter<unsigned>(L, table, key);
}

bool flag(lua_State* L, int table, const char* key)
{
    return luaR::get_parameter<bool>(L, table, key);
}

// A font size in pixels, its fraction dropped: a negative one (or NaN, or an
// infinite one) is refused; one beyond the largest size the text engine
// draws at is that size, with a warning.
unsigned font_size(lua_State* L, int table, const char* key)
{
    const double size = number(L, table, key);
    // The subject names the key the script used, e.g. "CreateWidgetCall: size" for text and
    // text_entry, "CreateWidgetCall: font_size" for button.
    const std::string subject = std::string("CreateWidgetCall: ") + key;
    // This check must come before the comparisons below. NaN fails `size <= max_pixel_size` too,
    // so without it NaN would fall through to the clamp and come back as the largest size with
    // only a warning.
    if (!checked::finite_float(size))
        throw std::runtime_error(checked::not_finite(subject, size));
    if (size < 0.0)
        throw std::runtime_error(checked::negative(subject, size));
    if (size <= Layout::max_pixel_size)
        return static_cast<unsigned>(size);
    VRDN_WARNING << subject << " of " << size << " taken as " << Layout::max_pixel_size;
    return Layout::max_pixel_size;
}

std::string base_or_clear(const common_keys& keys)
{
    // An empty base means the table named no material. Only text_area and text_entry use this
    // fallback; the other kinds pass k.base on as it is.
    return keys.base.empty() ? clear_material : keys.base;
}

// Builds the wrapper in a shared_ptr and returns it along with a plain Toolkit::Widget pointer to
// the same object. W must convert to Toolkit::Widget*, and the pointer is valid only while the
// returned shared_ptr, or a copy of it, keeps the wrapper alive.
template <class W, class... Args>
built_widget make(Args&&... args)
{
    auto wrapper = std::make_shared<W>(std::forward<Args>(args)...);
    Toolkit::Widget* widget = wrapper.get();
    return {std::move(wrapper), widget};
}

using builder = built_widget (*)(Toolkit::Manager&, lua_State*, int, const common_keys&);

built_widget image(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    // The hue is read as a plain number with no range or finiteness check.
    const double hue = number(L, table, "hue");
    return make<Image>(manager, k.name, k.x, k.y, k.w, k.h, k.base, hue, k.hidden, k.flip);
}

// A time in seconds: NaN is refused.
double seconds(lua_State* L, int table, const char* key)
{
    return checked::seconds(number(L, table, key), (std::string("CreateWidgetCall: ") + key).c_str());
}

built_widget cartoon(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    // Keys are read in this order, so an error at one key stops the build before any later key is
    // read.
    const double duration = seconds(L, table, "duration");
    auto inserts = luaR::get_parameter<luaR::numbered_pairs>(L, table, "inserts");
    for (const auto& insert : inserts)
        checked::seconds(insert.second.second, "CreateWidgetCall: inserts");
    const unsigned loop_count = whole(L, table, "loop_count");
    const double anim_offset = seconds(L, table, "anim_offset");
    return make<Cartoon>(manager, k.name, k.x, k.y, k.w, k.h, k.base, duration, std::move(inserts), loop_count,
                         anim_offset);
}

// A container reads no keys of its own, so the Lua state and table index go unused.
built_widget container(Toolkit::Manager& manager, lua_State*, int, const common_keys& k)
{
    return make<Container>(manager, k.name, k.x, k.y, k.w, k.h, k.hidden);
}

built_widget achievement(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    const double hue = number(L, table, "hue");
    // Read as hue, title, description, although the constructor takes them in a different order.
    std::string title = text(L, table, "title");
    std::string description = text(L, table, "description");
    return make<Achievement>(manager, k.name, k.x, k.y, k.w, k.h, k.base, std::move(title), std::move(description),
                             hue, k.hidden, k.flip);
}

built_widget card(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    // A card reads thirteen keys of its own. Its "text" key becomes the body, which is passed last
    // with the title.
    const std::string image = text(L, table, "image");
    const std::string border = text(L, table, "border");
    const std::string title = text(L, table, "title");
    const std::string body = text(L, table, "text");
    const unsigned id = whole(L, table, "id");
    const std::string cost = text(L, table, "cost");
    const std::string attitude = text(L, table, "attitude");
    const std::string year = text(L, table, "year");
    const bool perma_card = flag(L, table, "perma_card");
    const bool show_year = flag(L, table, "show_year");
    const bool stalled = flag(L, table, "stalled");
    const bool paused = flag(L, table, "paused");
    const bool unlocked = flag(L, table, "unlocked");
    return make<Card>(manager, k.name, k.x, k.y, k.w, k.h, id, k.base, image, border, cost, attitude, year,
                      perma_card, show_year, stalled, paused, unlocked, title, body, k.hidden);
}

built_widget text_area(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    const std::string body = text(L, table, "text");
    const bool nowrap = flag(L, table, "nowrap");
    const unsigned size = font_size(L, table, "size");
    return make<TextArea>(manager, k.name, k.x, k.y, k.w, k.h, body, size, base_or_clear(k), nowrap, k.hidden);
}

built_widget button(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    const std::string sfx = text(L, table, "sfx");
    std::string caption = text(L, table, "text");
    const std::string fg = text(L, table, "fg");
    const unsigned pixel_size = font_size(L, table, "font_size");
    const std::string border = text(L, table, "border");
    // Read as a whole number and turned into a flip state by Toolkit::convert_to_flipstate.
    const Toolkit::flip_state flip_icon = Toolkit::convert_to_flipstate(whole(L, table, "flip_icon"));
    const bool no_pressed = flag(L, table, "no_pressed");
    const bool no_selected_hover = flag(L, table, "no_selected_hover");
    const bool no_rollover_sfx = flag(L, table, "no_rollover_sfx");
    return make<Button>(manager, k.name, k.x, k.y, k.w, k.h, k.base, fg, border, k.icon, no_pressed,
                        no_selected_hover, k.hidden, k.flip, flip_icon, std::move(caption), pixel_size, sfx,
                        no_rollover_sfx);
}

built_widget text_entry(Toolkit::Manager& manager, lua_State* L, int table, const common_keys& k)
{
    const std::string body = text(L, table, "text");
    const unsigned size = font_size(L, table, "size");
    // max_length is read as a whole number and passed on without a further check.
    const unsigned max_length = whole(L, table, "max_length");
    const bool is_key_entry = flag(L, table, "is_key_entry");
    return make<TextEntry>(manager, k.name, k.x, k.y, k.w, k.h, base_or_clear(k), body, size, max_length,
                           is_key_entry, k.hidden);
}

// The kinds in the order they are compared.
struct kind_row {
    // Compared against the script's kind string with std::string equality, so the match is exact
    // and case-sensitive.
    const char* kind;
    builder build;
};

// The kind "text" builds a TextArea. Since every name is distinct, the first match is the only
// possible match.
constexpr kind_row kinds[] = {
    {"image", image},         {"cartoon", cartoon}, {"container", container}, {"achievement", achievement},
    {"card", card},           {"text", text_area},  {"button", button},       {"text_entry", text_entry},
};

} // namespace

// The common keys arrive already read, so they are read even for a kind that turns out to be
// invalid. The scan is linear over the eight rows.
built_widget build_widget(const std::string& kind, Toolkit::Manager& manager, lua_State* L, int table,
                          const common_keys& keys)
{
    for (const kind_row& row : kinds)
        if (kind == row.kind)
            return row.build(manager, L, table, keys);
    // An unknown kind throws logging::engine_error, with the kind shortened by logging::bounded.
    // The builders' own errors, such as those from font_size, are std::runtime_error instead.
    throw logging::engine_error("CreateWidgetCall: invalid type: " + logging::bounded(kind));
}

} // namespace Scriptable::detail
