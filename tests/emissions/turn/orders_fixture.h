#ifndef VRDN_TESTS_EMISSIONS_TURN_ORDERS_FIXTURE_H
#define VRDN_TESTS_EMISSIONS_TURN_ORDERS_FIXTURE_H

// A game of two regions, "A" and "B", whose last globe the tests of the
// player's orders arrange slot by slot.

#include "emissions/turn/history.h"

#include "emissions/game_fixture.h"

#include <optional>
#include <string>

namespace fixture {

// A policy card of the given running cost and nothing else.
inline emissions::card costing(double economic_cost)
{
    emissions::card c;
    c.economic_cost = economic_cost;
    return c;
}

// Cards 5 (costs 10), 12 (costs 20) and 13 (an income of 7).
inline emissions::card_map priced_cards()
{
    return {{5, costing(10.0)}, {12, costing(20.0)}, {13, costing(-7.0)}};
}

// An effect that counts its calls in the region tag `tag`, or changes
// nothing when `tag` is empty.
inline emissions::effect counting(std::string tag)
{
    return
        [tag](const unsigned&, const std::optional<unsigned>&, emissions::globe&, const emissions::region_ref& region) {
            emissions::eff::result changes;
            if (tag.empty())
                return changes;
            emissions::item<int>& counter = region->get().second.tags[tag];
            const int before = counter.perm;
            ++counter.perm;
            changes.r_tag.push_back({tag, {before, counter.perm}});
            return changes;
        };
}

struct orders_game {
    explicit orders_game(emissions::card_map cards = priced_cards())
        : game(new_game(plain_globe({"A", "B"}), std::move(cards)))
    {
        // Rich enough for many recruitments.
        for (auto& entry : game.series.back().regions)
            entry.second.fund_contribution = 1.0;
    }

    emissions::region& region(const std::string& name = "A") { return game.series.back().regions.at(name); }
    emissions::slot& slot(unsigned k, const std::string& name = "A") { return region(name).slots.at(k); }
    const emissions::region_entry& entry(const std::string& name = "A")
    {
        return *game.series.back().regions.find(name);
    }

    void living_agent(unsigned k, const std::string& name = "A")
    {
        slot(k, name).agent = emissions::agent_info{"Ann", {}};
    }
    void dead_agent(unsigned k, const std::string& name = "A")
    {
        slot(k, name).agent = emissions::agent_info{"Ann", emissions::agent_info::death_info{1, {}, {}, {}}};
    }
    void card(unsigned k, unsigned id, unsigned turns = 0, bool paused = false, bool stalled = false,
              const std::string& name = "A")
    {
        slot(k, name).card = emissions::slot::card_info{id, turns, paused, stalled};
    }

    emissions::history game;
};

} // namespace fixture

#endif
