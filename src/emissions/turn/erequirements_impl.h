#ifndef VRDN_EMISSIONS_TURN_EREQUIREMENTS_IMPL_H
#define VRDN_EMISSIONS_TURN_EREQUIREMENTS_IMPL_H

// The ten tests that cards and dealers require. Each takes the four
// arguments of a requirement (game, globe, generator, region) and then the
// values its definition binds; only the two probability tests draw, and none
// changes anything else. A failure names a reason only for the tag tests with
// their report flag set. The `make_` functions bind the values and give the
// requirement that cards and dealers hold.

#include "emissions/records/globe.h"
#include "emissions/turn/draws.h"
#include "emissions/turn/rule_functions.h"
#include "emissions/turn/rules_by_name.h"
#include "core/logging.h"

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace emissions::req {

// A quantity measured on the globe or on a region: a stored attribute (a
// member pointer) or a derived quantity (a const member function).
using globe_quantity = std::function<double(const globe&)>;
using region_quantity = std::function<double(const region&)>;
// The chance of passing, by region name.
using region_chances = std::map<std::string, double>;

inline constexpr char no_region_warning[] = "requirement requires a region to be satisfied, but no region was supplied";

namespace detail {

inline const requirement_result passed{true, std::nullopt};
inline const requirement_result failed{false, std::nullopt};

// The current value of a tag, 0 for a tag the map lacks.
inline int tag_value(const tag_map& tags, const std::string& tag)
{
    const auto found = tags.find(tag);
    return found == tags.end() ? 0 : found->second.current();
}

inline requirement_result tag_test(const pred::comparison<int>& pred, int measured, const std::string& tag, int value,
                                   bool report)
{
    if (pred(measured, value))
        return passed;
    if (report)
        return {false, failure_reason{tag}};
    return failed;
}

// A chance of 1 passes and of 0 fails without drawing; any other draws.
inline requirement_result chance_test(std::minstd_rand& rgen, double p)
{
    if (p == 1.0)
        return passed;
    if (p == 0.0)
        return failed;
    return {chance_draw(rgen, p), std::nullopt};
}

} // namespace detail

// Passes when a region is given exactly when `value` is true.
inline requirement_result r_supplied(const history&, const globe&, std::minstd_rand&, const const_region_ref& region,
                                     bool value)
{
    return {region.has_value() == value, std::nullopt};
}

inline requirement_result g_attr(const history&, const globe& g, std::minstd_rand&, const const_region_ref&,
                                 const pred::comparison<double>& pred, const globe_quantity& quantity, double value)
{
    return {pred(quantity(g), value), std::nullopt};
}

inline requirement_result g_probability(const history&, const globe&, std::minstd_rand& rgen, const const_region_ref&,
                                        double p)
{
    return detail::chance_test(rgen, p);
}

inline requirement_result g_tag(const history&, const globe& g, std::minstd_rand&, const const_region_ref&,
                                const pred::comparison<int>& pred, const std::string& tag, int value, bool report)
{
    return detail::tag_test(pred, detail::tag_value(g.tags, tag), tag, value, report);
}

inline requirement_result r_attr(const history&, const globe&, std::minstd_rand&, const const_region_ref& region,
                                 const pred::comparison<double>& pred, const region_quantity& quantity, double value)
{
    if (!region) {
        VRDN_WARNING << no_region_warning;
        return detail::failed;
    }
    return {pred(quantity(region->get().second), value), std::nullopt};
}

inline requirement_result r_tag(const history&, const globe&, std::minstd_rand&, const const_region_ref& region,
                                const pred::comparison<int>& pred, const std::string& tag, int value, bool report)
{
    if (!region) {
        VRDN_WARNING << no_region_warning;
        return detail::failed;
    }
    return detail::tag_test(pred, detail::tag_value(region->get().second.tags, tag), tag, value, report);
}

// A region that `ps` does not list fails without drawing.
inline requirement_result r_probability(const history&, const globe&, std::minstd_rand& rgen,
                                        const const_region_ref& region, const region_chances& ps)
{
    if (!region) {
        VRDN_WARNING << no_region_warning;
        return detail::failed;
    }
    const auto found = ps.find(region->get().first);
    if (found == ps.end())
        return detail::failed;
    return detail::chance_test(rgen, found->second);
}

// The first slot that runs `card` decides: it passes without `turn`, and with
// it when that slot's card has run exactly `turn` turns.
inline requirement_result r_card_slot_progress(const history&, const globe&, std::minstd_rand&,
                                               const const_region_ref& region, unsigned card,
                                               const std::optional<unsigned>& turn)
{
    if (!region) {
        VRDN_WARNING << "requirement requies a region to be satisfied, but none was supplied";
        return detail::failed;
    }
    for (const slot& s : region->get().second.slots)
        if (s.card && s.card->id == card)
            return {!turn || s.card->turns == *turn, std::nullopt};
    return detail::failed;
}

// The aggregate over every region in name order, abandoned and banned ones
// included; a region without the tag counts 0.
inline requirement_result agg_r_tag(const history&, const globe& g, std::minstd_rand&, const const_region_ref&,
                                    const pred::comparison<int>& pred, const agg::aggregator<int>& agg,
                                    const std::string& tag, int value)
{
    std::vector<int> values;
    values.reserve(g.regions.size());
    for (const region_entry& entry : g.regions)
        values.push_back(detail::tag_value(entry.second.tags, tag));
    return {pred(agg(values), value), std::nullopt};
}

inline requirement_result agg_r_attr(const history&, const globe& g, std::minstd_rand&, const const_region_ref&,
                                     const pred::comparison<double>& pred, const agg::aggregator<double>& agg,
                                     const region_quantity& quantity, double value)
{
    std::vector<double> values;
    values.reserve(g.regions.size());
    for (const region_entry& entry : g.regions)
        values.push_back(quantity(entry.second));
    return {pred(agg(values), value), std::nullopt};
}

// Binds `values` after the four arguments of a requirement.
template <class Primitive, class... Values>
requirement bind_requirement(Primitive primitive, Values... values)
{
    return [primitive, values...](const history& game, const globe& g, std::minstd_rand& rgen,
                                   const const_region_ref& region) {
        return primitive(game, g, rgen, region, values...);
    };
}

inline requirement make_r_supplied(bool value)
{
    return bind_requirement(r_supplied, value);
}

inline requirement make_g_attr(pred::comparison<double> pred, globe_quantity quantity, double value)
{
    return bind_requirement(g_attr, std::move(pred), std::move(quantity), value);
}

inline requirement make_g_probability(double p)
{
    return bind_requirement(g_probability, p);
}

inline requirement make_g_tag(pred::comparison<int> pred, std::string tag, int value, bool report)
{
    return bind_requirement(g_tag, std::move(pred), std::move(tag), value, report);
}

inline requirement make_r_attr(pred::comparison<double> pred, region_quantity quantity, double value)
{
    return bind_requirement(r_attr, std::move(pred), std::move(quantity), value);
}

inline requirement make_r_tag(pred::comparison<int> pred, std::string tag, int value, bool report)
{
    return bind_requirement(r_tag, std::move(pred), std::move(tag), value, report);
}

inline requirement make_r_probability(region_chances ps)
{
    return bind_requirement(r_probability, std::move(ps));
}

inline requirement make_r_card_slot_progress(unsigned card, std::optional<unsigned> turn)
{
    return bind_requirement(r_card_slot_progress, card, turn);
}

inline requirement make_agg_r_tag(pred::comparison<int> pred, agg::aggregator<int> agg, std::string tag, int value)
{
    return bind_requirement(agg_r_tag, std::move(pred), std::move(agg), std::move(tag), value);
}

inline requirement make_agg_r_attr(pred::comparison<double> pred, agg::aggregator<double> agg,
                                   region_quantity quantity, double value)
{
    return bind_requirement(agg_r_attr, std::move(pred), std::move(agg), std::move(quantity), value);
}

} // namespace emissions::req

#endif
