// The XML form of a game: its committed globes, the player's names and the
// queued orders. Element names and order are the saved-game format.

#include "emissions/xml/detail/xml_instantiate.h"

#include <utility>

namespace emissions {

using boost::serialization::make_nvp;

// One body serves both archives: `ar &` writes on xml_oarchive and reads on xml_iarchive, so the
// order of these elements is the saved order for writing and reading alike, and moving a line
// changes the format.
template <class Archive>
void serialize(Archive& ar, history& game, const unsigned version)
{
    // No class version is declared for history, so it is 0, and a stored version above 0 throws
    // before "series" is read.
    xml_detail::check_class_version(game, version);
    ar & make_nvp("series", game.series);
    ar & make_nvp("player_name", game.player_name);
    ar & make_nvp("honorific", game.honorific);
    ar & make_nvp("mission_filename", game.mission_filename);
    ar & make_nvp("pending", game.pending);
}

template <class Archive>
void serialize(Archive& ar, pending_actions& orders, const unsigned version)
{
    xml_detail::check_class_version(orders, version);
    ar & make_nvp("abandoned_regions", orders.abandoned_regions);
    ar & make_nvp("added_agents", orders.added_agents);
    ar & make_nvp("cancelled_policies", orders.cancelled_policies);
    ar & make_nvp("paused_policies", orders.paused_policies);
    ar & make_nvp("unpaused_policies", orders.unpaused_policies);
    ar & make_nvp("added_policies", orders.added_policies);
}

// These explicit instantiations for the two archives let other files that use the declarations in
// xml_form.h link. A record whose serialize is defined here without its line here is left
// undefined for them.
VRDN_XML_FORM(history)
VRDN_XML_FORM(pending_actions)

void write_history(xml_oarchive& ar, const history& game)
{
    // The element name must equal the one read_history expects, since the input archive compares
    // tag names as a whole.
    ar << make_nvp("history", game);
}

history read_history(xml_iarchive& ar, history::card_map_ptr cards, history::dealer_map_ptr dealers)
{
    // The cards and dealers are not in the file, so the game is built with them first and reading
    // fills the saved members in place. If reading throws, only this local is lost.
    history game(std::move(cards), std::move(dealers));
    ar >> make_nvp("history", game);
    return game;
}

} // namespace emissions
