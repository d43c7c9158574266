#ifndef VRDN_EMISSIONS_RECORDS_GLOBE_H
#define VRDN_EMISSIONS_RECORDS_GLOBE_H

#include "emissions/records/card_scan.h"
#include "emissions/records/item.h"
#include "emissions/records/region.h"

#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace emissions {

// The end of the game, set once by the effect that ends it.
struct game_over_info {
    unsigned card_id = 0;
    unsigned priority = 0;
};

// The planet at one turn. A plain value: a copy replays the same draws.
struct globe {
    // Planet-wide quantities over the regions and the emission series, one
    // member per row of the globe quantity table, in its order. Each reads
    // only this record, changes nothing and keeps no cache; rules and scripts
    // name them by their function names. Every region counts, banned or
    // abandoned; with no regions the per-head figures are NaN.
#define GLOBE_QUANTITY(name) double name() const;
#include "emissions/records/globe_quantities.def"
#undef GLOBE_QUANTITY

    // The climate model over the two series: the last year's (temperature
    // anomaly, CO2 concentration). Throws std::logic_error on an empty
    // emission series or a forcing series shorter than it.
    std::pair<double, double> climate_output() const;

    // The attributes, one member per row of the globe attribute table.
#define GLOBE_ATTR(name, min, max, nan_default, default_text) double name = 0.0;
#include "emissions/records/globe_attrs.def"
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
