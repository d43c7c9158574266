#ifndef VRDN_EMISSIONS_XML_XML_CONTAINERS_H
#define VRDN_EMISSIONS_XML_XML_CONTAINERS_H

// The XML form of the standard types that the model records hold: lists,
// sets, maps, fixed-size arrays, optional values and the random generator.
// Their elements are those of the saved-game format, not whatever the
// archive library would write for these types by itself. Include only where
// the XML form is written or read.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/core/demangle.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/version.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace emissions::xml_detail {

// A list reserves room for at most this many entries before they are read,
// whatever its "count" says: the rest grows only as entries actually arrive,
// so a forged count costs no more than this.
inline constexpr std::size_t max_reserved_entries = 4096;

// Refuses a record stored with a newer class version than the program's
// own, before any of its elements is read. Writing passes the own version.
template <class T>
void check_class_version(const T&, unsigned stored)
{
    if (stored > boost::serialization::version<T>::value)
        boost::serialization::throw_exception(boost::archive::archive_exception(
            boost::archive::archive_exception::unsupported_class_version,
            boost::core::demangle(typeid(T).name()).c_str()));
}

template <class Archive>
bool has_item_version(const Archive& ar)
{
    return boost::archive::library_version_type(3) < ar.get_library_version();
}

// "count", "item_version" and one "item" per entry, in the container's order.
template <class Archive, class Container>
void save_collection(Archive& ar, const Container& c)
{
    const boost::serialization::collection_size_type count(c.size());
    const boost::serialization::item_version_type item_version(
        boost::serialization::version<typename Container::value_type>::value);
    ar << BOOST_SERIALIZATION_NVP(count);
    ar << BOOST_SERIALIZATION_NVP(item_version);
    for (const auto& entry : c)
        ar << boost::serialization::make_nvp("item", entry);
}

// Reads "count", and "item_version" where the archive has it.
template <class Archive>
std::size_t load_count(Archive& ar)
{
    boost::serialization::collection_size_type count;
    ar >> BOOST_SERIALIZATION_NVP(count);
    if (has_item_version(ar)) {
        boost::serialization::item_version_type item_version;
        ar >> BOOST_SERIALIZATION_NVP(item_version);
    }
    return count;
}

// Reads `count` "item" elements, each into a fresh value handed to `store`.
// Input that ends early stops the loop by failing.
template <class Value, class Archive, class Store>
void load_entries(Archive& ar, std::size_t count, Store store)
{
    for (std::size_t i = 0; i < count; ++i) {
        Value entry{};
        ar >> boost::serialization::make_nvp("item", entry);
        store(std::move(entry));
    }
}

} // namespace emissions::xml_detail

namespace boost::serialization {

template <class Archive, class T, class A>
void save(Archive& ar, const std::vector<T, A>& v, unsigned)
{
    emissions::xml_detail::save_collection(ar, v);
}

template <class Archive, class T, class A>
void load(Archive& ar, std::vector<T, A>& v, unsigned)
{
    v.clear();
    const std::size_t count = emissions::xml_detail::load_count(ar);
    v.reserve(std::min(count, emissions::xml_detail::max_reserved_entries));
    emissions::xml_detail::load_entries<T>(ar, count, [&v](T&& entry) { v.push_back(std::move(entry)); });
}

template <class Archive, class T, class A>
void serialize(Archive& ar, std::vector<T, A>& v, unsigned version)
{
    split_free(ar, v, version);
}

template <class Archive, class K, class C, class A>
void save(Archive& ar, const std::set<K, C, A>& s, unsigned)
{
    emissions::xml_detail::save_collection(ar, s);
}

template <class Archive, class K, class C, class A>
void load(Archive& ar, std::set<K, C, A>& s, unsigned)
{
    s.clear();
    emissions::xml_detail::load_entries<K>(ar, emissions::xml_detail::load_count(ar),
                                           [&s](K&& entry) { s.insert(s.end(), std::move(entry)); });
}

template <class Archive, class K, class C, class A>
void serialize(Archive& ar, std::set<K, C, A>& s, unsigned version)
{
    split_free(ar, s, version);
}

// Each entry is an "item" holding "first" (the key) and "second".
template <class Archive, class K, class V, class C, class A>
void save(Archive& ar, const std::map<K, V, C, A>& m, unsigned)
{
    emissions::xml_detail::save_collection(ar, m);
}

template <class Archive, class K, class V, class C, class A>
void load(Archive& ar, std::map<K, V, C, A>& m, unsigned)
{
    using entry_type = typename std::map<K, V, C, A>::value_type;
    m.clear();
    emissions::xml_detail::load_entries<entry_type>(ar, emissions::xml_detail::load_count(ar),
                                                    [&m](entry_type&& entry) { m.insert(m.end(), std::move(entry)); });
}

template <class Archive, class K, class V, class C, class A>
void serialize(Archive& ar, std::map<K, V, C, A>& m, unsigned version)
{
    split_free(ar, m, version);
}

// Exactly N "item" elements, first entry first; the size is not stored, so a
// stored array of another size fails on the first misplaced element.
template <class Archive, class T, std::size_t N>
void serialize(Archive& ar, std::array<T, N>& a, unsigned)
{
    for (T& entry : a)
        ar & make_nvp("item", entry);
}

// "initialized"; when set, "item_version" (the held type's class version)
// and "value".
template <class Archive, class T>
void save(Archive& ar, const std::optional<T>& o, unsigned)
{
    const bool initialized = o.has_value();
    ar << BOOST_SERIALIZATION_NVP(initialized);
    if (!initialized)
        return;
    const item_version_type item_version(version<T>::value);
    ar << BOOST_SERIALIZATION_NVP(item_version);
    ar << make_nvp("value", *o);
}

template <class Archive, class T>
void load(Archive& ar, std::optional<T>& o, unsigned)
{
    bool initialized = false;
    ar >> BOOST_SERIALIZATION_NVP(initialized);
    if (!initialized) {
        o.reset();
        return;
    }
    if (emissions::xml_detail::has_item_version(ar)) {
        item_version_type item_version;
        ar >> BOOST_SERIALIZATION_NVP(item_version);
    }
    T value{};
    ar >> make_nvp("value", value);
    o = std::move(value);
}

template <class Archive, class T>
void serialize(Archive& ar, std::optional<T>& o, unsigned version)
{
    split_free(ar, o, version);
}

} // namespace boost::serialization

namespace emissions::xml_detail {

// The generator's state as an unsigned decimal number.
std::string generator_state(const std::minstd_rand& generator);

// The generator at the state `text` names. Only a decimal number from 1 to
// 2147483646 is a state the generator can reach; anything else (0 would make
// every draw 0) throws xml_form_error.
void set_generator_state(std::minstd_rand& generator, const std::string& text);

} // namespace emissions::xml_detail

namespace boost::serialization {

// One element "seed": the state as text.
template <class Archive>
void save(Archive& ar, const std::minstd_rand& generator, unsigned)
{
    const std::string seed = emissions::xml_detail::generator_state(generator);
    ar << BOOST_SERIALIZATION_NVP(seed);
}

template <class Archive>
void load(Archive& ar, std::minstd_rand& generator, unsigned)
{
    std::string seed;
    ar >> BOOST_SERIALIZATION_NVP(seed);
    emissions::xml_detail::set_generator_state(generator, seed);
}

template <class Archive>
void serialize(Archive& ar, std::minstd_rand& generator, unsigned version)
{
    emissions::xml_detail::check_class_version(generator, version);
    split_free(ar, generator, version);
}

} // namespace boost::serialization

#endif
