#ifndef VRDN_EMISSIONS_RECORDS_ITEM_H
#define VRDN_EMISSIONS_RECORDS_ITEM_H

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace emissions {

// One counter set and tested by cards and dealers: a permanent value and a
// temporary one that lasts until the turn pass clears it.
template <class T>
struct item {
    T perm{};
    std::optional<T> temp;

    // The value rules and scripts read: the temporary value while it is set.
    T current() const { return temp ? *temp : perm; }
};

// Tags by name, in byte-wise name order. A tag's namespace is the part of its
// name before the first "_"; a name without "_" belongs to no namespace.
struct tag_map : std::map<std::string, item<int>> {
    using std::map<std::string, item<int>>::map;

    // Every tag of one namespace, in name order. Only what precedes the first
    // "_" of `ns` counts as the namespace.
    std::pair<iterator, iterator> find_ns(const std::string& ns);
    std::pair<const_iterator, const_iterator> find_ns(const std::string& ns) const;
};

} // namespace emissions

#endif
