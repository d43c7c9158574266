#ifndef VRDN_EMISSIONS_GLOBE_H
#define VRDN_EMISSIONS_GLOBE_H

#include "emissions/card_scan.h"
#include "emissions/item.h"
#include "emissions/region.h"

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace emissions {

// The end of the game, set once by the effect that ends it.
struct game_over_info {
    unsigned card_id = 0;
    unsigned priority = 0;
};

// The planet at one turn. A plain value: a copy replays the same draws.
struct globe {
    // The attributes, one member per row of the globe attribute table.
#define GLOBE_ATTR(name, min, max, nan_default, default_text) double name = 0.0;
#include "emissions/globe_attrs.def"
#undef GLOBE_ATTR

    // The model's only source of randomness: multiplier 48271, modulus
    // 2147483647, starting at state 1.
    std::minstd_rand rgen;
    tag_map tags;
    // By name; every pass over the regions runs in this order.
    std::map<std::string, region> regions;
    // One entry per simulated year since the start of the game.
    std::vector<double> historical_emissions_co2;
    std::vector<double> historical_forcing;
    // The calendar year at which the two series begin.
    double start_year = 0.0;
    std::vector<card_scan_result_record> card_scan;
    std::optional<game_over_info> game_over;
};

} // namespace emissions

#endif
