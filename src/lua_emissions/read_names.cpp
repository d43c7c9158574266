// Names of the quantities that requirements and effects test or change,
// resolved once while the definitions are read.

#include "emissions/records/attr_tables.h"
#include "emissions/records/quantity_tables.h"
#include "lua_emissions/detail/fields.h"
#include "lua_emissions/detail/malformed_object.h"
#include "lua_emissions/detail/readers.h"

#include <string>
#include <utility>

namespace lua_emissions::detail {

namespace {

// The field "attr": a Lua string only, under the requirement's name also
// when an effect is read.
std::string attr_name(lua_State* L, int index)
{
    return string_field(L, index, "attr", "requirements[?].attr");
}

template <class Record, std::size_t N>
double (Record::*find(const emissions::quantity_row<Record> (&table)[N], const std::string& name))() const
{
    for (const auto& row : table)
        if (name == row.name)
            return row.quantity;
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
    return find(emissions::region_quantities, attr_name(L, index));
}

globe_function globe_quantity(const std::string& name)
{
    return find(emissions::globe_quantities, name);
}

} // namespace lua_emissions::detail
