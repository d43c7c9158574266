/*
 * Builds the game type's method table by expanding definition files through macros. Each
 * GAME_METHOD entry registers under its own name, globe entries get the prefix "g_" and region
 * entries "r_". Attribute and quantity entries are bound to member pointers through template
 * accessors. register_methods installs the whole table into the table at the given stack index.
 */
#include "lua_emissions/method_table.h"

#include "lua_emissions/detail/generated_accessors.h"
#include "lua_emissions/history_methods.h"

#include <iterator>

namespace lua_emissions {

using namespace detail;

// Entries follow the order of the includes. Each macro is undefined right after its file, so the
// next file's expansion uses only its own definitions.
extern const luaR::reg history_methods[] = {
#define GAME_METHOD(name) luaR::reg::of<&history::name>(#name),
#define GLOBE_ACCESSOR(name) luaR::reg::of<&globe::name>("g_" #name),
#define REGION_ACCESSOR(name) luaR::reg::of<&region::name>("r_" #name),
#define REGION_RESOURCES(name) luaR::reg::of<&region_resources<&emissions::region::name>>("r_" #name),
#define REGION_STORED_RESOURCES(name) luaR::reg::of<&region_stored_resources<&emissions::region::name>>("r_" #name),
#include "lua_emissions/history_methods.def"
#undef GAME_METHOD
#undef GLOBE_ACCESSOR
#undef REGION_ACCESSOR
#undef REGION_RESOURCES
#undef REGION_STORED_RESOURCES
#define REGION_ATTR(name, min, max, nan_default, default_text) \
    luaR::reg::of<&region_attribute<&emissions::region::name>>("r_" #name),
#include "emissions/records/region_attrs.def"
#undef REGION_ATTR
#define REGION_QUANTITY(name) luaR::reg::of<&region_quantity<&emissions::region::name>>("r_" #name),
#include "emissions/records/region_quantities.def"
#undef REGION_QUANTITY
#define GLOBE_ATTR(name, min, max, nan_default, default_text) \
    luaR::reg::of<&globe_attribute<&emissions::globe::name>>("g_" #name),
#include "emissions/records/globe_attrs.def"
#undef GLOBE_ATTR
#define GLOBE_QUANTITY(name) luaR::reg::of<&globe_quantity<&emissions::globe::name>>("g_" #name),
#include "emissions/records/globe_quantities.def"
#undef GLOBE_QUANTITY
};

// The count is taken from the array at compile time, so it follows any entry added to a .def file.
extern const std::size_t history_method_count = std::size(history_methods);

void register_methods(lua_State* L, int index)
{
    luaR::set_functions(L, index, history_methods, history_method_count);
}

} // namespace lua_emissions
