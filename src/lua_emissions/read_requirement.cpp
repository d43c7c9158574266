// Requirement tables of cards and dealers: each becomes one requirement
// primitive bound to the values its table gives.

#include "emissions/turn/erequirements_impl.h"
#include "emissions/turn/rules_by_name.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/malformed_object.h"
#include "lua_emissions/detail/readers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lua_emissions::detail {

namespace req = emissions::req;

namespace {

template <class T>
emissions::pred::comparison<T> as_pred(lua_State* L, int index)
{
    // T picks the comparison type: int for the tag requirements and double for the attribute
    // requirements.
    return as_word(L, index, "pred", "requirements[?].pred", "predicate", emissions::pred::by_name<T>);
}

template <class T>
emissions::agg::aggregator<T> as_agg(lua_State* L, int index)
{
    return as_word(L, index, "agg", "requirements[?].agg", "aggregate", emissions::agg::by_name<T>);
}

int tag_value(lua_State* L, int index)
{
    return to_int32(number_field(L, index, "value", "requirements[?].value"));
}

double attr_value(lua_State* L, int index)
{
    return number_field(L, index, "value", "requirements[?].value");
}

std::string tag_name(lua_State* L, int index)
{
    return string_field(L, index, "tag", "requirements[?].tag");
}

// A derived quantity of the region, else a stored attribute; evaluated on
// the region the requirement is given each time it runs.
req::region_quantity region_quantity(lua_State* L, int index)
{
    // A derived quantity is tried first, so a name that is both derived and stored reads the
    // derived one.
    if (const region_function derived = as_dattr(L, index))
        return [derived](const emissions::region& r) { return (r.*derived)(); };
    const auto stored = as_attr<emissions::region>(L, index);
    return [stored](const emissions::region& r) { return r.*stored; };
}

req::globe_quantity globe_quantity(lua_State* L, int index)
{
    const std::string name = string_field(L, index, "attr", "requirements[?].attr");
    // The "attr" name is read here, and as_attr reads the same field again when the name is not a
    // derived globe quantity.
    if (const globe_function derived = detail::globe_quantity(name))
        return [derived](const emissions::globe& g) { return (g.*derived)(); };
    const auto stored = as_attr<emissions::globe>(L, index);
    return [stored](const emissions::globe& g) { return g.*stored; };
}

// {{region, chance}, ...}: the first pair of a region counts.
req::region_chances region_chances(lua_State* L, int index)
{
    lua_getfield(L, index, "ps");
    luaR::check_type(L, -1, LUA_TTABLE, "{region, number} array");
    // An absolute index, since each entry and its two elements are pushed above the list.
    const int list = lua_gettop(L);
    std::vector<std::pair<std::string, double>> pairs;
    for (int i = 1;; ++i) {
        push_element(L, list, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        luaR::check_type(L, -1, LUA_TTABLE, "{region, number} array [?]");
        push_element(L, -1, 1);
        luaR::check_type(L, -1, LUA_TSTRING, "{region, number} array [?][1]");
        std::string name = luaR::string_at(L, -1);
        push_element(L, -2, 2);
        luaR::check_type(L, -1, LUA_TNUMBER, "{region, number} array [?][2]");
        pairs.emplace_back(std::move(name), lua_tonumber(L, -1));
        // Pops the number, the name and the entry, leaving the list for the next index.
        lua_pop(L, 3);
    }
    lua_pop(L, 1);
    return req::region_chances(pairs.begin(), pairs.end());
}

std::optional<unsigned> slot_turn(lua_State* L, int index)
{
    lua_getfield(L, index, "turn");
    std::optional<unsigned> turn;
    if (!lua_isnil(L, -1)) {
        luaR::check_type(L, -1, LUA_TNUMBER, "requirements[?].turn");
        turn = luaR::to_uint32(lua_tonumber(L, -1));
    }
    lua_pop(L, 1);
    return turn;
}

emissions::requirement as_requirement(lua_State* L, int index)
{
    luaR::check_type(L, index, LUA_TTABLE, "requirements[?]");
    // The absolute index keeps t valid while fields are pushed above it.
    const int t = absolute(L, index);
    const std::string type = string_field(L, t, "type", "requirements[?].type");
    // Both tag kinds read the same fields in the same order: value, tag, report, then pred; the
    // first missing one is the one reported.
    if (type == "g_tag" || type == "r_tag") {
        const int value = tag_value(L, t);
        std::string tag = tag_name(L, t);
        const bool report = boolean_field(L, t, "report", "requirements[?].report");
        auto pred = as_pred<int>(L, t);
        return type == "g_tag" ? req::make_g_tag(std::move(pred), std::move(tag), value, report)
                               : req::make_r_tag(std::move(pred), std::move(tag), value, report);
    }
    if (type == "agg_r_tag") {
        const int value = tag_value(L, t);
        std::string tag = tag_name(L, t);
        auto agg = as_agg<int>(L, t);
        // The predicate is read after the aggregate, so a bad agg is reported before a bad pred.
        return req::make_agg_r_tag(as_pred<int>(L, t), std::move(agg), std::move(tag), value);
    }
    if (type == "g_attr") {
        const double value = attr_value(L, t);
        auto quantity = globe_quantity(L, t);
        return req::make_g_attr(as_pred<double>(L, t), std::move(quantity), value);
    }
    if (type == "r_attr") {
        const double value = attr_value(L, t);
        auto quantity = region_quantity(L, t);
        return req::make_r_attr(as_pred<double>(L, t), std::move(quantity), value);
    }
    if (type == "agg_r_attr") {
        const double value = attr_value(L, t);
        auto quantity = region_quantity(L, t);
        auto agg = as_agg<double>(L, t);
        return req::make_agg_r_attr(as_pred<double>(L, t), std::move(agg), std::move(quantity), value);
    }
    if (type == "g_probability")
        return req::make_g_probability(number_field(L, t, "p", "requirements[?].p"));
    if (type == "r_probability")
        return req::make_r_probability(region_chances(L, t));
    if (type == "r_supplied") {
        // Not type-checked: an absent value reads as false, and any value other than nil or false
        // reads as true.
        lua_getfield(L, t, "value");
        const bool value = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return req::make_r_supplied(value);
    }
    if (type == "r_card_slot_progress") {
        const unsigned card = luaR::to_uint32(number_field(L, t, "card", "requirements[?].card"));
        // The turn is optional; without it the requirement gets no turn.
        return req::make_r_card_slot_progress(card, slot_turn(L, t));
    }
    // An unknown type throws malformed_object, which read_definition turns into the "error in ...
    // definition" Lua error.
    throw malformed_object("type", type);
}

} // namespace

std::vector<emissions::requirement> as_requirement_vector(lua_State* L, int index)
{
    // Applies as_requirement to each element of the list at index, with "requirements" as the
    // label used in errors.
    return read_list(L, index, "requirements", as_requirement);
}

} // namespace lua_emissions::detail
