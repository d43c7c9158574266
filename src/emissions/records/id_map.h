#ifndef VRDN_EMISSIONS_RECORDS_ID_MAP_H
#define VRDN_EMISSIONS_RECORDS_ID_MAP_H

#include <map>

namespace emissions {

// The id-keyed map of one kind of record (cards, dealers), in ascending id;
// its elements carry the id beside the record.
template <class Record>
struct types {
    using map = std::map<unsigned, Record>;
};

} // namespace emissions

#endif
