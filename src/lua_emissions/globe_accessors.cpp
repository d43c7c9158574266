/*
 * Implements the globe accessors of a history value, each reading the globe that get_globe finds
 * for the call and pushing numbers, lists or tables built from it. GDP figures come from the
 * per-region sector sum in sector_gdp_sum. The two deprecated climate getters log a warning on
 * every call and return one half of climate_output.
 */
#include "lua_emissions/history_methods.h"

#include "core/logging.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/push_array.h"
#include "lua_emissions/detail/tags.h"
#include "lua_emissions/lookup.h"

namespace lua_emissions {

namespace {

double sector_gdp_sum(const emissions::globe& g)
{
    double sum = 0.0;
    for (const auto& [name, r] : g.regions)
        sum += (r.agriculture_gdp() + r.industry_gdp()) + r.commerce_gdp();
    return sum;
}

void warn_deprecated(const char* function)
{
    ::logging::message(std::clog, ::logging::base_name(__FILE__), __LINE__, function)
        << "called deprecated function; please call climate_output instead";
}

} // namespace

int globe::gdp(lua_State* L)
{
    lua_pushnumber(L, sector_gdp_sum(get_globe(L)));
    return 1;
}

int globe::gdppc(lua_State* L)
{
    const emissions::globe& g = get_globe(L);
    const double people = g.population();
    // Divides the summed sector GDP by the globe's own population figure.
    lua_pushnumber(L, sector_gdp_sum(g) / people);
    return 1;
}

int globe::historical_emissions(lua_State* L)
{
    detail::push_array(L, get_globe(L).historical_emissions_co2, lua_pushnumber);
    return 1;
}

int globe::regions(lua_State* L)
{
    detail::push_array(L, get_globe(L).regions,
                       [](lua_State* L, const auto& entry) { luaR::push_string(L, entry.first); });
    return 1;
}

int globe::hit_cards(lua_State* L)
{
    return card_scan_table(L, get_globe(L).card_scan);
}

int globe::tags(lua_State* L)
{
    const emissions::globe& g = get_globe(L);
    const std::optional<std::string> name = detail::optional_string(L, 3);
    const std::optional<std::string> ns = detail::optional_string(L, 2);
    // Argument 2 is the namespace and argument 3 the name. When both are given, one value comes
    // back; a name without a namespace is ignored, and every tag comes back by its full name.
    if (ns && name)
        detail::push_tag_value(L, g.tags, *ns, *name);
    else
        detail::push_tag_table(L, g.tags, ns);
    return 1;
}

int globe::climate_output(lua_State* L)
{
    const auto [anomaly, ppmv] = get_globe(L).climate_output();
    // Two results: the anomaly first, the ppmv second.
    lua_pushnumber(L, anomaly);
    lua_pushnumber(L, ppmv);
    return 2;
}

int globe::Tanomaly(lua_State* L)
{
    warn_deprecated(__func__);
    lua_pushnumber(L, get_globe(L).climate_output().first);
    return 1;
}

int globe::co2_ppmv(lua_State* L)
{
    warn_deprecated(__func__);
    lua_pushnumber(L, get_globe(L).climate_output().second);
    return 1;
}

int globe::total_hdi_score(lua_State* L)
{
    double sum = 0.0;
    for (const auto& [name, r] : get_globe(L).regions)
        sum += (r.population() * r.hdi()) * 0.000001;
    lua_pushnumber(L, sum);
    return 1;
}

} // namespace lua_emissions
