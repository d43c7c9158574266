#ifndef VRDN_EMISSIONS_RECORDS_CARD_SCAN_H
#define VRDN_EMISSIONS_RECORDS_CARD_SCAN_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace emissions {

// The reason tag of the requirement that failed.
struct failure_reason {
    std::string tag;
};

namespace eff {

// What an effect changed, in the order of the changes: per name, the value
// before and after.
struct result {
    template <class T>
    using changes = std::vector<std::pair<std::string, std::pair<T, T>>>;

    changes<int> r_tag;
    changes<int> g_tag;
    changes<double> r_attr;
    changes<double> g_attr;
};

} // namespace eff

// One card or dealer attempt of a turn, on the globe or on a region.
struct card_scan_result_record {
    unsigned card = 0;
    std::optional<unsigned> turn;
    std::optional<unsigned> dealer;
    std::optional<emissions::failure_reason> failure_reason;
    eff::result results;
    std::optional<unsigned> economic_cost;
};

} // namespace emissions

#endif
