// The shuffled list of regions from which fuel is taken.

#include "emissions/turn/detail/simulated_year.h"
#include "emissions/turn/simulated_year.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace emissions {

namespace detail {

namespace {

// The generator's values less its smallest: 0 to 2147483645.
constexpr std::uint32_t draw_range = std::minstd_rand::max() - std::minstd_rand::min();

// A uniform draw from 0 to `highest`: the generator's values, less its
// smallest, in equal buckets; a value beyond the last whole bucket is drawn
// again.
std::uint32_t draw_up_to(std::minstd_rand& rgen, std::uint32_t highest, const bucket_divisor& bucket)
{
    for (;;) {
        const std::uint32_t drawn = bucket.divide(static_cast<std::uint32_t>(rgen() - std::minstd_rand::min()));
        if (drawn <= highest)
            return drawn;
    }
}

} // namespace

bucket_divisor::bucket_divisor(std::uint32_t highest)
    : size(draw_range <= highest ? 1 : draw_range / (highest + 1))
    , reciprocal(size == 1 ? 0 : std::numeric_limits<std::uint64_t>::max() / size + 1)
{
}

std::vector<bucket_divisor> shuffle_buckets(std::size_t count)
{
    std::vector<bucket_divisor> buckets;
    for (std::size_t i = 1; i < count; ++i)
        buckets.emplace_back(static_cast<std::uint32_t>(i));
    return buckets;
}

void shuffle_sources(const std::vector<region_entry*>& ordered, const std::vector<bucket_divisor>& buckets,
                     std::minstd_rand& rgen, std::vector<region_entry*>& out)
{
    out = ordered;
    for (std::size_t i = 1; i < out.size(); ++i)
        std::swap(out[i], out[draw_up_to(rgen, static_cast<std::uint32_t>(i), buckets[i - 1])]);
}

trade::trade(globe& g)
    : rgen(g.rgen)
    , buckets(shuffle_buckets(g.regions.size()))
{
    regions.reserve(g.regions.size());
    for (region_entry& entry : g.regions)
        regions.push_back(&entry);
    shuffled.reserve(regions.size());
}

const std::vector<region_entry*>& trade::sources()
{
    shuffle_sources(regions, buckets, rgen, shuffled);
    return shuffled;
}

} // namespace detail

std::vector<region_entry*> get_sources_v(std::map<std::string, region>& regions, std::minstd_rand& rgen)
{
    std::vector<region_entry*> ordered;
    ordered.reserve(regions.size());
    for (region_entry& entry : regions)
        ordered.push_back(&entry);
    std::vector<region_entry*> sources;
    detail::shuffle_sources(ordered, detail::shuffle_buckets(ordered.size()), rgen, sources);
    return sources;
}

} // namespace emissions
