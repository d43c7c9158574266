// Names of the quantities that requirements and effects test or change,
// resolved once while the definitions are read.

#include "emissions/attr_tables.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/malformed_object.h"
#include "lua_emissions/detail/readers.h"

#include <string>
#include <utility>

namespace lua_emissions::detail {

namespace {

const std::pair<const char*, region_function> region_quantities[] = {
#define REGION_QUANTITY(name) {#name, &emissions::region::name},
#include "lua_emissions/detail/region_quantities.def"
#undef REGION_QUANTITY
};
static_assert(std::size(region_quantities) == 158, "158 derived quantities of a region");

const std::pair<const char*, globe_function> globe_quantities[] = {
    {"cumulative_emissions_co2", &emissions::globe::cumulative_emissions_co2},
    {"hdi_mean_pop", &emissions::globe::hdi_mean_pop},
    {"population", &emissions::globe::population},
    {"food_turnsleft", &emissions::globe::food_turnsleft},
    {"emissions", &emissions::globe::emissions},
    {"year", &emissions::globe::year},
    {"income_minus_impacts", &emissions::globe::income_minus_impacts},
    {"gdp_per_capita", &emissions::globe::gdp_per_capita},
    {"food_supply", &emissions::globe::food_supply},
    {"industry_supply", &emissions::globe::industry_supply},
    {"commerce_supply", &emissions::globe::commerce_supply},
    {"commercial_ratio", &emissions::globe::commercial_ratio},
    {"most_plentiful_fuel", &emissions::globe::most_plentiful_fuel},
};

// The field "attr": a Lua string only, under the requirement's name also
// when an effect is read.
std::string attr_name(lua_State* L, int index)
{
    return string_field(L, index, "attr", "requirements[?].attr");
}

template <class Function, std::size_t N>
Function find(const std::pair<const char*, Function> (&table)[N], const std::string& name)
{
    for (const auto& row : table)
        if (name == row.first)
            return row.second;
    return nullptr;
}

template <class Record, std::size_t N>
double Record::*find_attr(const emissions::attr_row<Record> (&table)[N], const std::string& name)
{
    for (const auto& row : table)
        if (name == row.name)
            return row.member;
    throw malformed_object("attr", name);
}

} // namespace

template <>
double emissions::globe::*as_attr<emissions::globe>(lua_State* L, int index)
{
    return find_attr(emissions::globe_attrs, attr_name(L, index));
}

template <>
double emissions::region::*as_attr<emissions::region>(lua_State* L, int index)
{
    return find_attr(emissions::region_attrs, attr_name(L, index));
}

region_function as_dattr(lua_State* L, int index)
{
    return find(region_quantities, attr_name(L, index));
}

globe_function globe_quantity(const std::string& name)
{
    return find(globe_quantities, name);
}

} // namespace lua_emissions::detail
