#include "emissions/records/attr_limits.h"

#include "emissions/records/attr_tables.h"
#include "core/logging.h"

#include <cmath>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace emissions {

namespace {

// The warning names the row's line in the generated limit function: the file
// "history.emgen." followed by the function's name, line 9 + 13 x the row.
template <class Record>
[[gnu::cold, gnu::noinline]] void warn_nan(const char* function, std::string_view subject, std::string_view name,
                                           const attr_row<Record>& row, std::size_t index)
{
    const std::string file = std::string("history.emgen.") + function;
    logging::message(std::clog, file.c_str(), static_cast<unsigned>(9 + 13 * index), function)
        << subject << name << " attr " << row.name << " NaN; set to " << row.default_text;
}

// One row, with its limits known at compile time.
template <const auto& rows, std::size_t index, class Record, class Warn>
[[gnu::always_inline]] inline void limit_row(Record& record, const Warn& warn)
{
    constexpr const auto& row = rows[index];
    double& x = record.*row.member;
    // The common case, a value within the limits, takes one test; NaN fails it.
    if (__builtin_expect(x >= row.min && x <= row.max, 1))
        return;
    if (x > row.max)
        x = row.max;
    else if (x < row.min)
        x = row.min;
    else if (std::isnan(x)) {
        warn(index);
        x = row.nan_default;
    }
}

// Every row in table order, as straight-line code: no loop, no allocation
// unless a row is NaN.
template <const auto& rows, class Record, class Warn, std::size_t... index>
void limit_rows(Record& record, const Warn& warn, std::index_sequence<index...>)
{
    (limit_row<rows, index>(record, warn), ...);
}

template <const auto& rows, class Record, class Warn>
void limit_rows(Record& record, const Warn& warn)
{
    limit_rows<rows>(record, warn, std::make_index_sequence<std::size(rows)>());
}

} // namespace

void limit_region_attrs(std::pair<const std::string, region>& entry)
{
    const std::string& name = entry.first;
    limit_rows<region_attrs>(entry.second, [&name](std::size_t index) {
        warn_nan("limit_region_attrs", "region ", name, region_attrs[index], index);
    });
}

void limit_globe_attrs(globe& g)
{
    limit_rows<globe_attrs>(g, [](std::size_t index) {
        warn_nan("limit_globe_attrs", "globe", "", globe_attrs[index], index);
    });
}

} // namespace emissions
