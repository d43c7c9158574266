// The XML form of the turn records that globes and regions hold: slots with
// their agents and cards, card-scan records, effect results and the end of
// the game. Element names and order are the saved-game format.

#include "emissions/xml/detail/xml_instantiate.h"

namespace emissions {

using boost::serialization::make_nvp;

template <class Archive>
void serialize(Archive& ar, slot& s, const unsigned version)
{
    xml_detail::check_class_version(s, version);
    ar & make_nvp("agent", s.agent);
    ar & make_nvp("card", s.card);
}

template <class Archive>
void serialize(Archive& ar, slot::card_info& card, const unsigned version)
{
    xml_detail::check_class_version(card, version);
    ar & make_nvp("id", card.id);
    ar & make_nvp("turns", card.turns);
    ar & make_nvp("paused", card.paused);
    ar & make_nvp("stalled", card.stalled);
}

template <class Archive>
void serialize(Archive& ar, agent_info& agent, const unsigned version)
{
    xml_detail::check_class_version(agent, version);
    ar & make_nvp("name", agent.name);
    ar & make_nvp("dead", agent.dead);
}

// Versions 0 and 1 hold the same four elements.
template <class Archive>
void serialize(Archive& ar, agent_info::death_info& death, const unsigned version)
{
    xml_detail::check_class_version(death, version);
    ar & make_nvp("turns", death.turns);
    ar & make_nvp("killer_card", death.killer_card);
    ar & make_nvp("killer_dealer", death.killer_dealer);
    ar & make_nvp("cancelled_card", death.cancelled_card);
}

template <class Archive>
void serialize(Archive& ar, card_scan_result_record& record, const unsigned version)
{
    xml_detail::check_class_version(record, version);
    ar & make_nvp("card", record.card);
    ar & make_nvp("turn", record.turn);
    ar & make_nvp("dealer", record.dealer);
    ar & make_nvp("failure_reason", record.failure_reason);
    ar & make_nvp("results", record.results);
    ar & make_nvp("economic_cost", record.economic_cost);
}

template <class Archive>
void serialize(Archive& ar, failure_reason& reason, const unsigned version)
{
    xml_detail::check_class_version(reason, version);
    ar & make_nvp("tag", reason.tag);
}

template <class Archive>
void serialize(Archive& ar, game_over_info& info, const unsigned version)
{
    xml_detail::check_class_version(info, version);
    ar & make_nvp("card_id", info.card_id);
    ar & make_nvp("priority", info.priority);
}

namespace eff {

// Each change is an "item" of "first" (the name) and "second" (before, after).
template <class Archive>
void serialize(Archive& ar, result& r, const unsigned version)
{
    xml_detail::check_class_version(r, version);
    ar & make_nvp("r_tag", r.r_tag);
    ar & make_nvp("g_tag", r.g_tag);
    ar & make_nvp("r_attr", r.r_attr);
    ar & make_nvp("g_attr", r.g_attr);
}

VRDN_XML_FORM(result)

} // namespace eff

VRDN_XML_FORM(slot)
VRDN_XML_FORM(slot::card_info)
VRDN_XML_FORM(agent_info)
VRDN_XML_FORM(agent_info::death_info)
VRDN_XML_FORM(card_scan_result_record)
VRDN_XML_FORM(failure_reason)
VRDN_XML_FORM(game_over_info)

} // namespace emissions
