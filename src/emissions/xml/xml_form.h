#ifndef VRDN_EMISSIONS_XML_XML_FORM_H
#define VRDN_EMISSIONS_XML_XML_FORM_H

// The XML form of the model records in a saved game: one serialize operation
// per record, for writing and reading alike, built for the model's two XML
// archives (emissions/xml_archive.h). Each writes its record's elements in
// the order of the saved-game format. Include only where the XML form is
// written or read.

#include "emissions/records/card_scan.h"
#include "emissions/records/globe.h"
#include "emissions/records/item.h"
#include "emissions/records/new_resources.h"
#include "emissions/records/region.h"
#include "emissions/records/slot.h"
#include "emissions/turn/history.h"
#include "emissions/turn/pending_actions.h"

#include <boost/serialization/version.hpp>

namespace emissions {

class xml_iarchive;
class xml_oarchive;

// Writes `game` as the archive's item "history".
void write_history(xml_oarchive& ar, const history& game);

// Reads the archive's item "history" into a new game that plays with the
// given cards and dealers, so that a failure leaves no half-read game behind:
// the archive's errors propagate and nothing is returned. Card and dealer ids
// in the file are kept as they are, defined or not.
history read_history(xml_iarchive& ar, history::card_map_ptr cards, history::dealer_map_ptr dealers);

// The card and dealer definitions and their grouping are not saved: they
// belong to the running scripts.
template <class Archive>
void serialize(Archive& ar, history& game, unsigned version);
// Slot indices are kept whatever they are: the turn pass refuses those out of
// range, as it does for orders queued by scripts.
template <class Archive>
void serialize(Archive& ar, pending_actions& orders, unsigned version);

template <class Archive>
void serialize(Archive& ar, new_resources& r, unsigned version);
template <class Archive>
void serialize(Archive& ar, item<int>& i, unsigned version);
template <class Archive>
void serialize(Archive& ar, tag_map& tags, unsigned version);
// Version 6 holds the three "bio?_empu" attributes; reading an older region
// sets them to 0.
template <class Archive>
void serialize(Archive& ar, region& r, unsigned version);
template <class Archive>
void serialize(Archive& ar, globe& g, unsigned version);

template <class Archive>
void serialize(Archive& ar, slot& s, unsigned version);
template <class Archive>
void serialize(Archive& ar, slot::card_info& card, unsigned version);
template <class Archive>
void serialize(Archive& ar, agent_info& agent, unsigned version);
template <class Archive>
void serialize(Archive& ar, agent_info::death_info& death, unsigned version);
template <class Archive>
void serialize(Archive& ar, card_scan_result_record& record, unsigned version);
template <class Archive>
void serialize(Archive& ar, failure_reason& reason, unsigned version);
template <class Archive>
void serialize(Archive& ar, game_over_info& info, unsigned version);

namespace eff {
template <class Archive>
void serialize(Archive& ar, result& r, unsigned version);
} // namespace eff

} // namespace emissions

// The class versions stored with the records; a stored version above these
// makes reading fail. The others are 0.
BOOST_CLASS_VERSION(emissions::region, 6)
BOOST_CLASS_VERSION(emissions::globe, 1)
BOOST_CLASS_VERSION(emissions::agent_info::death_info, 1)

#endif
