// The handlers of the player's queued orders, applied to the working globe.

#include "emissions/history.h"

namespace emissions {

void history::process_abandon_regions(const std::string&, globe*) const
{
}

void history::process_recruit_agents(const std::pair<const slot_key, std::string>&, globe*) const
{
}

void history::process_cancel_policies(const slot_key&, globe*) const
{
}

void history::process_play_policies(const std::pair<const slot_key, unsigned>&, globe*) const
{
}

void history::process_pause_policies(const slot_key&, globe*) const
{
}

void history::process_unpause_policies(const slot_key&, globe*) const
{
}

} // namespace emissions
