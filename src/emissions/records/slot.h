#ifndef VRDN_EMISSIONS_RECORDS_SLOT_H
#define VRDN_EMISSIONS_RECORDS_SLOT_H

#include <optional>
#include <string>

namespace emissions {

// The agent recruited into a slot.
struct agent_info {
    // How and when the agent died.
    struct death_info {
        unsigned turns = 0;
        std::optional<unsigned> killer_card;
        std::optional<unsigned> killer_dealer;
        std::optional<unsigned> cancelled_card;
    };

    std::string name;
    std::optional<death_info> dead;
};

// One of a region's six slots: an optional agent and an optional policy.
struct slot {
    // The policy running in a slot.
    struct card_info {
        unsigned id = 0;
        unsigned turns = 0;
        bool paused = false;
        bool stalled = false;
    };

    std::optional<agent_info> agent;
    std::optional<card_info> card;
};

} // namespace emissions

#endif
