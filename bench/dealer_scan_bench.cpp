// The dealers of a turn in a game of 24 regions, 100 cards and 30 dealers
// (ten in each band): the time of the three dealer bands on a copy of the
// last globe (not counting the copy), beside the time of a whole committed 5-year turn of the same
// game and of the game without dealers, all measured in the same iterations.

#include "emissions/turn/detail/dealer_bands.h"
#include "emissions/turn/eeffect_impl.h"
#include "emissions/turn/erequirements_impl.h"
#include "emissions/turn/history.h"
#include "emissions/turn/rules.h"
#include "emissions/world_fixture.h"
#include "seconds_of.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

namespace req = emissions::req;
namespace eff = emissions::eff;

constexpr unsigned card_count = 100;
constexpr unsigned dealer_count = 30;
constexpr unsigned region_count = 24;

std::string region_name(unsigned index)
{
    return (index < 10 ? "region0" : "region") + std::to_string(index);
}

// Cards 1 to 20 are policies and 21 to 90 regional impacts, with one or two
// requirements and three effects each, of every kind in turn; 91 to 100 are
// impacts on the globe.
emissions::card regional_card(unsigned id)
{
    const auto rel = emissions::op::tag_by_name("rel");
    const auto temp_abs = emissions::op::tag_by_name("tempabs");
    const auto prod = emissions::op::attr_by_name("prod");
    emissions::card c;
    c.type = id <= 20 ? emissions::card_type::policy : emissions::card_type::impact_effect;
    c.economic_cost = 10.0 * id;
    c.popularity_cost = {{"unrest", -20}};
    const std::string tag = "impact_" + std::to_string(id % 7);
    switch (id % 4) {
    case 0:
        c.requirements = {req::make_r_tag(std::less<int>(), tag, 50, true)};
        break;
    case 1:
        c.requirements = {req::make_r_attr(std::greater<double>(), &emissions::region::population, 1e5)};
        break;
    case 2:
        c.requirements = {req::make_r_probability({{"region03", 0.5}, {"region07", 0.2}, {"region11", 0.9}})};
        break;
    default:
        c.requirements = {req::make_agg_r_tag(std::less<int>(), emissions::agg::sum<int>(), tag, 1000)};
        break;
    }
    auto& effects = c.effects[0];
    effects = {eff::make_r_tag(tag, rel, 1), eff::make_g_tag("dealt", rel, 1)};
    switch (id % 5) {
    case 0:
        effects.push_back(eff::make_r_attr(&emissions::region::forestry_annual_change_temp_product, prod, 0.99));
        break;
    case 1:
        effects.push_back(eff::make_emissions_dump(1e3));
        break;
    case 2:
        effects.push_back(eff::make_death(0.0001, 0.0001, 0.001));
        break;
    case 3:
        effects.push_back(eff::make_r_tag("unrest", temp_abs, 2));
        break;
    default:
        effects.push_back(eff::make_agent_death(0.1));
        break;
    }
    return c;
}

emissions::card global_card(unsigned id)
{
    emissions::card c;
    c.type = emissions::card_type::impact_effect;
    c.requirements = {req::make_g_probability(0.5 + 0.04 * (id % 10))};
    c.effects[0] = {eff::make_g_tag("global_" + std::to_string(id % 3), emissions::op::tag_by_name("rel"), 1),
                    eff::make_g_attr(&emissions::globe::score, emissions::op::attr_by_name("rel"), 1)};
    return c;
}

emissions::card_map make_cards()
{
    emissions::card_map cards;
    for (unsigned id = 1; id <= card_count; ++id)
        cards.emplace(id, id <= 90 ? regional_card(id) : global_card(id));
    return cards;
}

// Ten dealers in each band; each deals to the globe, to the regions that
// satisfy it and to two named regions.
emissions::dealer_map make_dealers()
{
    emissions::dealer_map dealers;
    for (unsigned id = 1; id <= dealer_count; ++id) {
        emissions::dealer d;
        d.pass = (id % 3) * 350 + id;
        const double chance = 0.2 + 0.02 * id;
        switch (id % 3) {
        case 0:
            d.requirements = {req::make_g_probability(chance)};
            break;
        case 1:
            d.requirements = {req::make_r_supplied(true), req::make_g_probability(chance)};
            break;
        default:
            d.requirements = {req::make_r_supplied(true),
                              req::make_r_attr(std::greater<double>(), &emissions::region::gdp_per_capita, 0.0),
                              req::make_g_probability(chance)};
            break;
        }
        const unsigned first = 21 + (id * 7) % 65;
        d.g_cards = {91 + id % 10};
        d.r_cards = {first, first + 1, first + 2};
        d.r_other_cards = {{first + 3, region_name(id % region_count)},
                           {first + 4, region_name((id * 5) % region_count)}};
        dealers.emplace(id, std::move(d));
    }
    return dealers;
}

emissions::history game_of(emissions::card_map cards, emissions::dealer_map dealers)
{
    emissions::globe g = world_fixture::plausible_globe(region_count);
    // A century behind the game, as a mission starts with.
    g.historical_emissions_co2.assign(100, 30000.0);
    g.historical_forcing.assign(100, 0.0);
    for (auto& entry : g.regions)
        for (unsigned index = 0; index < 4; ++index)
            entry.second.slots[index].agent = emissions::agent_info{"agent", std::nullopt};
    return emissions::history(g, "", "", "", std::make_shared<const emissions::card_map>(std::move(cards)),
                              std::make_shared<const emissions::dealer_map>(std::move(dealers)));
}

void dealer_scan_per_turn(benchmark::State& state)
{
    emissions::history dealt = game_of(make_cards(), make_dealers());
    emissions::history plain = game_of(make_cards(), {});
    double scan_seconds = 0;
    double turn_seconds = 0;
    double plain_seconds = 0;
    double attempts = 0;
    for (auto _ : state) {
        emissions::globe g = dealt.get_last_globe();
        const double scan = seconds_of([&] {
            emissions::support_changes support;
            for (const emissions::dealer_band band :
                 {emissions::first_band, emissions::middle_band, emissions::last_band})
                emissions::run_dealer_band(dealt, g, band, support);
            benchmark::DoNotOptimize(&g);
        });
        state.SetIterationTime(scan);
        attempts += static_cast<double>(g.card_scan.size());
        for (const auto& entry : g.regions)
            attempts += static_cast<double>(entry.second.card_scan.size());
        scan_seconds += scan;
        turn_seconds += seconds_of([&] { dealt.process(5); });
        plain_seconds += seconds_of([&] { plain.process(5); });
        // Keep both games at one turn, outside the measured time.
        dealt.series.pop_back();
        plain.series.pop_back();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["recorded_attempts"] = attempts / iterations;
    state.counters["turn_ms"] = 1e3 * turn_seconds / iterations;
    state.counters["scan_over_turn"] = scan_seconds / turn_seconds;
    state.counters["turn_over_turn_without_dealers"] = turn_seconds / plain_seconds;
    // Against the 16.7 ms of one frame.
    state.counters["turn_over_frame"] = turn_seconds / iterations / (1.0 / 60.0);
}

} // namespace

BENCHMARK(dealer_scan_per_turn)->UseManualTime()->Unit(benchmark::kMicrosecond);
