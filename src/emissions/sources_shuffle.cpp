// The shuffled list of regions from which fuel is taken.

#include "emissions/simulated_year.h"

#include <cstdint>
#include <utility>

namespace emissions {

namespace {

// A uniform draw from 0 to `highest`: the generator's values, less its
// smallest, in equal buckets; a value beyond the last whole bucket is drawn
// again.
std::uint_fast32_t draw_up_to(std::minstd_rand& rgen, std::uint_fast32_t highest)
{
    constexpr std::uint_fast32_t range = std::minstd_rand::max() - std::minstd_rand::min();
    const std::uint_fast32_t bucket = range <= highest ? 1 : range / (highest + 1);
    for (;;) {
        const std::uint_fast32_t drawn = (rgen() - std::minstd_rand::min()) / bucket;
        if (drawn <= highest)
            return drawn;
    }
}

} // namespace

std::vector<region_entry*> get_sources_v(std::map<std::string, region>& regions, std::minstd_rand& rgen)
{
    std::vector<region_entry*> sources;
    sources.reserve(regions.size());
    for (region_entry& entry : regions)
        sources.push_back(&entry);
    for (std::size_t i = 1; i < sources.size(); ++i)
        std::swap(sources[i], sources[draw_up_to(rgen, static_cast<std::uint_fast32_t>(i))]);
    return sources;
}

} // namespace emissions
