/*
 * Maps an attribute member back to its row name by searching the region or globe table in order.
 */
#include "emissions/records/attr_tables.h"

namespace emissions {

namespace {

template <class Record, std::size_t N>
std::string row_name(const attr_row<Record> (&rows)[N], double Record::*member)
{
    // Rows are compared in table order, and the first match wins.
    for (const attr_row<Record>& row : rows)
        if (row.member == member)
            return row.name;
    return {};
}

} // namespace

std::string r_attr_name(double region::*member)
{
    return row_name(region_attrs, member);
}

std::string g_attr_name(double globe::*member)
{
    return row_name(globe_attrs, member);
}

} // namespace emissions
