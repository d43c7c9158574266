/*
 * Applies a game's pending orders to the globe, kind by kind. Abandonments come first, then
 * recruitments, cancellations, new policies, pauses and unpauses, each passed to the history's
 * matching method.
 */
#include "emissions/turn/detail/apply_orders.h"

#include "emissions/turn/history.h"

namespace emissions {

void apply_orders(const history& game, globe& g)
{
    const pending_actions& orders = game.pending;
    // Each kind is finished before the next begins, so later orders see the globe as the earlier
    // ones left it.
    for (const auto& order : orders.abandoned_regions)
        game.process_abandon_regions(order, &g);
    for (const auto& order : orders.added_agents)
        game.process_recruit_agents(order, &g);
    for (const auto& order : orders.cancelled_policies)
        game.process_cancel_policies(order, &g);
    for (const auto& order : orders.added_policies)
        game.process_play_policies(order, &g);
    for (const auto& order : orders.paused_policies)
        game.process_pause_policies(order, &g);
    for (const auto& order : orders.unpaused_policies)
        game.process_unpause_policies(order, &g);
}

} // namespace emissions
