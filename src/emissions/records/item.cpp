#include "emissions/records/item.h"

namespace emissions {

namespace {

// The names of one namespace all begin with the namespace and "_", so they
// follow one another in name order from the first name not below that prefix.
template <class Map, class Iterator>
std::pair<Iterator, Iterator> namespace_range(Map& tags, const std::string& ns)
{
    const std::string prefix = ns.substr(0, ns.find('_')) + '_';
    const Iterator first = tags.lower_bound(prefix);
    Iterator last = first;
    while (last != tags.end() && last->first.compare(0, prefix.size(), prefix) == 0)
        ++last;
    return {first, last};
}

} // namespace

std::pair<tag_map::iterator, tag_map::iterator> tag_map::find_ns(const std::string& ns)
{
    return namespace_range<tag_map, iterator>(*this, ns);
}

std::pair<tag_map::const_iterator, tag_map::const_iterator> tag_map::find_ns(const std::string& ns) const
{
    return namespace_range<const tag_map, const_iterator>(*this, ns);
}

} // namespace emissions
