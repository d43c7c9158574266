// The demo game: the package's policies and demo mission, played for 36
// five-year turns, stay numerically sound and replay to the bit.

#include "emissions_state.h"

#include "emissions/records/attr_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// FNV-1a over the bytes of values, in order.
class checksum {
public:
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    void add(double value) { add(&value, sizeof value); }
    void add(int value) { add(&value, sizeof value); }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
    void add(const emissions::tag_map& tags)
    {
        for (const auto& [name, tag] : tags) {
            add(name);
            add(tag.perm);
            add(tag.temp ? 1 : 0);
            add(tag.temp.value_or(0));
        }
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Every region attribute, age and tag, the globe's attributes, tags and
// series, of every committed globe.
std::uint64_t game_checksum(const emissions::history& game)
{
    checksum sum;
    for (const emissions::globe& g : game.series) {
        for (const auto& row : emissions::globe_attrs)
            sum.add(g.*row.member);
        sum.add(g.tags);
        for (const double value : g.historical_emissions_co2)
            sum.add(value);
        for (const double value : g.historical_forcing)
            sum.add(value);
        for (const auto& [name, r] : g.regions) {
            sum.add(name);
            for (const auto& row : emissions::region_attrs)
                sum.add(r.*row.member);
            for (const double people : r.ages)
                sum.add(people);
            sum.add(r.tags);
        }
    }
    return sum.value();
}

// The first non-finite value of a globe, or empty.
std::string first_non_finite(const emissions::globe& g)
{
    for (const auto& row : emissions::globe_attrs)
        if (!std::isfinite(g.*row.member))
            return row.name;
    for (const double value : g.historical_emissions_co2)
        if (!std::isfinite(value))
            return "historical_emissions_co2";
    for (const auto& [name, r] : g.regions) {
        for (const auto& row : emissions::region_attrs)
            if (!std::isfinite(r.*row.member))
                return name + "." + row.name;
        for (const double people : r.ages)
            if (!std::isfinite(people))
                return name + ".ages";
        if (!std::isfinite(r.support))
            return name + ".support";
    }
    return {};
}

emissions::history played_demo_game(EmissionsState& state)
{
    std::string error;
    auto game = state.new_game("demo", &error);
    EXPECT_TRUE(game) << error;
    if (!game)
        return emissions::history(std::make_shared<const emissions::card_map>(),
                                  std::make_shared<const emissions::dealer_map>());
    for (int turn = 0; turn < 36; ++turn)
        game->process(5);
    return std::move(*game);
}

// Changes only with a change meant to alter the results of the model or of
// the demo data; such a change updates it and says why.
constexpr std::uint64_t pinned_checksum = 4977506687405564402ull;

TEST(DemoGame, ThirtySixTurnsStayFinite)
{
    EmissionsState state;
    const emissions::history game = played_demo_game(state);
    ASSERT_EQ(game.series.size(), 37u);
    for (std::size_t turn = 0; turn < game.series.size(); ++turn)
        EXPECT_EQ(first_non_finite(game.series[turn]), "") << "turn " << turn;
    const emissions::globe& last = game.get_last_globe();
    EXPECT_EQ(last.regions.size(), 8u);
    EXPECT_GT(last.population(), 0);
    std::cout << "year " << last.year() << " population " << last.population() << " tanomaly "
              << last.cached_climate_tanomaly << " ppm " << last.cached_climate_ppmv << " emissions "
              << last.emissions() << "\n";
}

TEST(DemoGame, ReplaysToThePinnedChecksum)
{
    EmissionsState state;
    const std::uint64_t first = game_checksum(played_demo_game(state));
    const std::uint64_t second = game_checksum(played_demo_game(state));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, pinned_checksum);
}

} // namespace
