#ifndef VRDN_LAYOUT_DETAIL_TABLES_H
#define VRDN_LAYOUT_DETAIL_TABLES_H

#include "layout/style.h"

#include <map>
#include <string>

namespace Layout {
namespace detail {

// The eight font families, in table order (an existing key is never replaced).
std::map<std::string, font_data> font_table();

// The 25 named styles of the mark-up, in table order.
std::map<std::string, style_data> style_table();

} // namespace detail
} // namespace Layout

#endif
