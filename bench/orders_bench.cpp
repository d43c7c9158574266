// The player's orders on a planet of 24 regions: the actions of every slot,
// against one copy of the last globe; and a one-year turn with one play order
// queued in every region, against the same turn with no order, both measured
// in the same iterations.

#include "emissions/turn/history.h"

#include "world_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

constexpr unsigned played_card = 1;

double seconds_between(clock_type::time_point from, clock_type::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// One policy whose first turn raises a region tag, and whose requirement
// always holds.
emissions::card_map one_policy()
{
    emissions::card c;
    c.requirements = {
        [](const emissions::history&, const emissions::globe&, std::minstd_rand&, const emissions::const_region_ref&) {
            return emissions::requirement_result{true, {}};
        }};
    c.effects[0] = {
        [](const unsigned&, const std::optional<unsigned>&, emissions::globe&, const emissions::region_ref& region) {
            emissions::eff::result changes;
            emissions::item<int>& counter = region->get().second.tags["bench"];
            changes.r_tag.push_back({"bench", {counter.perm, counter.perm + 1}});
            ++counter.perm;
            return changes;
        }};
    c.economic_cost = 5.0;
    return {{played_card, c}};
}

// 24 regions; in every region slots 0 to 2 hold living agents, slot 1 a
// running policy and slot 2 a paused one, slots 3 to 5 are empty.
emissions::history planet()
{
    emissions::globe start = world_fixture::plausible_globe(24);
    for (auto& entry : start.regions) {
        auto& slots = entry.second.slots;
        for (unsigned k = 0; k < 3; ++k)
            slots[k].agent = emissions::agent_info{"agent", {}};
        slots[1].card = emissions::slot::card_info{played_card, 0, false, false};
        slots[2].card = emissions::slot::card_info{played_card, 0, true, false};
    }
    return emissions::history(start, "", "", "", std::make_shared<const emissions::card_map>(one_policy()),
                              std::make_shared<const emissions::dealer_map>());
}

void actions_of_every_slot(benchmark::State& state)
{
    const emissions::history game = planet();
    double actions_seconds = 0;
    double copy_seconds = 0;
    for (auto _ : state) {
        const auto start = clock_type::now();
        for (const auto& entry : game.get_last_globe().regions)
            for (unsigned k = 0; k < 6; ++k) {
                auto offered = game.available_actions({entry.first, k});
                benchmark::DoNotOptimize(offered);
            }
        const auto copy_start = clock_type::now();
        emissions::globe copy = game.get_last_globe();
        benchmark::DoNotOptimize(&copy);
        const auto end = clock_type::now();
        actions_seconds += seconds_between(start, copy_start);
        copy_seconds += seconds_between(copy_start, end);
        state.SetIterationTime(seconds_between(start, copy_start));
    }
    state.counters["actions_over_copy"] = actions_seconds / copy_seconds;
}

void turn_with_an_order_per_region(benchmark::State& state)
{
    emissions::history game = planet();
    double ordered_seconds = 0;
    double plain_seconds = 0;
    for (auto _ : state) {
        for (const auto& entry : game.get_last_globe().regions)
            game.play_policy(entry.first, 0, played_card);
        const auto ordered_start = clock_type::now();
        game.process(1);
        const auto plain_start = clock_type::now();
        game.series.pop_back();
        const auto plain_restart = clock_type::now();
        game.process(1);
        const auto end = clock_type::now();
        game.series.pop_back();
        ordered_seconds += seconds_between(ordered_start, plain_start);
        plain_seconds += seconds_between(plain_restart, end);
        state.SetIterationTime(seconds_between(ordered_start, plain_start));
    }
    state.counters["ordered_over_plain"] = ordered_seconds / plain_seconds;
}

} // namespace

BENCHMARK(actions_of_every_slot)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(turn_with_an_order_per_region)->UseManualTime()->Unit(benchmark::kMillisecond);
