#ifndef VRDN_EMISSIONS_TURN_EEFFECT_IMPL_H
#define VRDN_EMISSIONS_TURN_EEFFECT_IMPL_H

// What cards do. Each effect takes the four arguments of an effect (card id,
// dealer id, globe, region) and then the values its definition binds; the
// tag and attribute effects report their one change, the others report
// nothing. An effect that needs a region and is given none warns and changes
// nothing. No limits are applied here: the turn pass limits afterwards. The
// `make_` functions bind the values and give the effect that cards hold.

#include "emissions/records/globe.h"
#include "emissions/turn/rule_functions.h"
#include "emissions/turn/rules_by_name.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace emissions::eff {

// The tag effects: the tag is created at 0 when missing, and the operator
// applies `value` truncated toward zero into the int range (NaN as 0).
result g_tag(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
             const std::string& tag, const op::tag_operator& op, double value);
result r_tag(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
             const std::string& tag, const op::tag_operator& op, double value);

result g_attr(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
              double globe::*attr, const op::attr_operator& op, double value);
result r_attr(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
              double region::*attr, const op::attr_operator& op, double value);

// Shares out mix fractions of a region: the listed attributes keep their
// joint total, capped at 1; those with a fixed value take it, and the others
// share what is left in proportion to their current values.
class set_mix_frac {
public:
    // A region attribute and its fixed value, if it has one.
    using entry = std::pair<double region::*, std::optional<double>>;

    explicit set_mix_frac(std::vector<entry> entries) : entries(std::move(entries)) {}

    result operator()(const unsigned& card, const std::optional<unsigned>& dealer, globe& g,
                      const region_ref& region) const;

private:
    std::vector<entry> entries;
};

// Each age cohort below the working age loses the fraction `young`, from the
// working age up to the retirement age `working`, above it `old`; the
// survivors are floored to whole people.
result death(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
             double young, double working, double old);

// Adds to the emissions the region dumps this turn.
result emissions_dump(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
                      double amount);

// Ends the game with this card, unless an end of a higher or equal priority
// was set before.
result end_game(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
                unsigned priority);

// With the chance p, one living agent of the region, chosen at random, dies
// at the hands of the card (and its dealer); its slot history records it.
// Draws nothing when the region has no living agent.
result agent_death(const unsigned& card, const std::optional<unsigned>& dealer, globe& g, const region_ref& region,
                   double p);

// Binds `values` after the four arguments of an effect.
template <class Primitive, class... Values>
effect bind_effect(Primitive primitive, Values... values)
{
    return [primitive, values...](const unsigned& card, const std::optional<unsigned>& dealer, globe& g,
                                  const region_ref& region) { return primitive(card, dealer, g, region, values...); };
}

inline effect make_g_tag(std::string tag, op::tag_operator op, double value)
{
    return bind_effect(g_tag, std::move(tag), std::move(op), value);
}

inline effect make_r_tag(std::string tag, op::tag_operator op, double value)
{
    return bind_effect(r_tag, std::move(tag), std::move(op), value);
}

inline effect make_g_attr(double globe::*attr, op::attr_operator op, double value)
{
    return bind_effect(g_attr, attr, std::move(op), value);
}

inline effect make_r_attr(double region::*attr, op::attr_operator op, double value)
{
    return bind_effect(r_attr, attr, std::move(op), value);
}

inline effect make_set_mix_frac(std::vector<set_mix_frac::entry> entries)
{
    return set_mix_frac(std::move(entries));
}

inline effect make_death(double young, double working, double old)
{
    return bind_effect(death, young, working, old);
}

inline effect make_emissions_dump(double amount)
{
    return bind_effect(emissions_dump, amount);
}

inline effect make_end_game(unsigned priority)
{
    return bind_effect(end_game, priority);
}

inline effect make_agent_death(double p)
{
    return bind_effect(agent_death, p);
}

} // namespace emissions::eff

#endif
