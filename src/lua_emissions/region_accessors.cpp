/*
 * Lua methods of a region object: each finds the region through get_region, reads a stored field
 * or derived value, and pushes one result, returning 1. Most push a single number through
 * push_number. tags, compatible_policies, energy_emissions_per_resource and slot_history build Lua
 * tables instead, and hit_cards returns whatever card_scan_table returns. The corrected and
 * endowment emissions are sums over fixed tables of member pointers kept in this file, so adding a
 * source or component means adding one row.
 */
#include "lua_emissions/history_methods.h"

#include "core/logging.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/generated_accessors.h"
#include "lua_emissions/detail/push_array.h"
#include "lua_emissions/detail/tags.h"
#include "lua_emissions/lookup.h"

namespace lua_emissions {

namespace {

// Returns 1, the count of Lua results, so each accessor can return this value directly.
int push_number(lua_State* L, double value)
{
    lua_pushnumber(L, value);
    return 1;
}

// The fuel sources whose production times emissions per unit make up the
// endowment emissions, in the order they are added.
constexpr std::pair<double emissions::region::*, double emissions::region::*> endowment_sources[] = {
    {&emissions::region::convuranium_production, &emissions::region::convuranium_empu},
    {&emissions::region::freshwater_production, &emissions::region::freshwater_empu},
    {&emissions::region::fossilwater_production, &emissions::region::fossilwater_empu},
    {&emissions::region::hardcoal_production, &emissions::region::hardcoal_empu},
    {&emissions::region::convgas_production, &emissions::region::convgas_empu},
    {&emissions::region::tarsands_production, &emissions::region::tarsands_empu},
    {&emissions::region::convoil_production, &emissions::region::convoil_empu},
    {&emissions::region::shaleoil_production, &emissions::region::shaleoil_empu},
    {&emissions::region::deepgas_production, &emissions::region::deepgas_empu},
    {&emissions::region::tightgas_production, &emissions::region::tightgas_empu},
    {&emissions::region::clathrates_production, &emissions::region::clathrates_empu},
    {&emissions::region::softcoal_production, &emissions::region::softcoal_empu},
    {&emissions::region::bio1_production, &emissions::region::bio1_empu},
    {&emissions::region::bio2_production, &emissions::region::bio2_empu},
    {&emissions::region::bio3_production, &emissions::region::bio3_empu},
};

// The emission components that the corrected emissions add when positive.
constexpr double (emissions::region::*emission_components[])() const = {
    &emissions::region::agriculture_emissions, &emissions::region::commerce_emissions,
    &emissions::region::energy_emissions,      &emissions::region::forestry_emissions,
    &emissions::region::industry_emissions,    &emissions::region::transport_emissions,
};

} // namespace

int region::emissions_dump(lua_State* L)
{
    return push_number(L, get_region(L).emissions_dump_co2);
}

int region::tags(lua_State* L)
{
    const emissions::region& r = get_region(L);
    // With a fourth argument, one tag value is pushed, named by the strings in arguments 3 and 4;
    // otherwise the whole tag table is pushed, limited by argument 3 when it is given.
    if (detail::given(L, 4)) {
        const std::string name = luaR::checked_string(L, 4);
        detail::push_tag_value(L, r.tags, luaR::checked_string(L, 3), name);
    } else {
        detail::push_tag_table(L, r.tags, detail::optional_string(L, 3));
    }
    return 1;
}

int region::support(lua_State* L)
{
    return push_number(L, get_region(L).support);
}

int region::compatible_policies(lua_State* L)
{
    detail::push_array(L, get_region(L).compatible_policies, [](lua_State* L, unsigned id) { lua_pushinteger(L, id); });
    return 1;
}

int region::threat(lua_State* L)
{
    // Warns on every call and always answers 0.
    VRDN_WARNING << "deprecated facility";
    return push_number(L, 0.0);
}

int region::banned(lua_State* L)
{
    lua_pushboolean(L, get_region(L).banned);
    return 1;
}

int region::expenses_impact_effects(lua_State* L)
{
    return push_number(L, get_region(L).expenses_impact_effects());
}

int region::hit_cards(lua_State* L)
{
    // The count of pushed results comes from card_scan_table.
    return card_scan_table(L, get_region(L).card_scan);
}

int region::corrected_emissions(lua_State* L)
{
    const emissions::region& r = get_region(L);
    double sum = 0.0;
    // For example, components 5, -2 and 3 give 8: the -2 is skipped.
    for (auto component : emission_components) {
        const double value = (r.*component)();
        if (value > 0.0)
            sum += value;
    }
    return push_number(L, sum);
}

int region::actual_workforce(lua_State* L)
{
    const emissions::region& r = get_region(L);
    // The sum of the industry, commerce and agriculture workforces.
    return push_number(L, (r.industry_workforce() + r.commerce_workforce()) + r.agriculture_workforce());
}

int region::gdppc_index(lua_State* L)
{
    return push_number(L, get_region(L).gdppc_index());
}

int region::life_expectancy_index(lua_State* L)
{
    return push_number(L, get_region(L).life_expectancy_index());
}

int region::education_index(lua_State* L)
{
    return push_number(L, get_region(L).education_index());
}

int region::endowment_emissions(lua_State* L)
{
    const emissions::region& r = get_region(L);
    double sum = 0.0;
    // Fifteen products summed; for example, a production of 10 at 0.5 per unit adds 5.
    for (const auto& [production, per_unit] : endowment_sources)
        sum += r.*production * (r.*per_unit);
    return push_number(L, sum);
}

int region::energy_emissions_per_resource(lua_State* L)
{
    namespace resource = emissions::resource;
    const emissions::region& r = get_region(L);
    const emissions::new_resources& consumed = r.energy_resources_consumed;
    emissions::new_resources result;
    // Only the four fuels are set; the other entries keep whatever a new new_resources holds, and
    // push_resource_table writes 0 for any entry past the end of its vector.
    result[resource::uranium] = consumed[resource::uranium] * r.energy_emissions_per_uranium;
    result[resource::coal] = consumed[resource::coal] * r.energy_emissions_per_coal;
    result[resource::gas] = consumed[resource::gas] * r.energy_emissions_per_gas;
    result[resource::fueloil] = consumed[resource::fueloil] * r.energy_emissions_per_fueloil;
    detail::push_resource_table(L, result);
    return 1;
}

int region::slot_history(lua_State* L)
{
    const auto push_word = [](lua_State* L, const std::string& word) { luaR::push_string(L, word); };
    const auto push_entry = [&](lua_State* L, const auto& words) { detail::push_array(L, words, push_word); };
    // Three nested arrays: each history entry is a list of word lists, and each word list becomes
    // an array of strings.
    detail::push_array(L, get_region(L).slot_history,
                       [&](lua_State* L, const auto& entries) { detail::push_array(L, entries, push_entry); });
    return 1;
}

} // namespace lua_emissions
