#include "emissions/turn/population_growth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace emissions {

namespace {

// The ages at which deaths among those older than one are counted, and the
// middle of the band of ages just lived that the rate is taken at; both
// indexed by age / 5. The last threshold, 100, is never searched.
constexpr std::size_t thresholds[22] = {0, 1, 5, 10, 15, 20, 25, 30, 35, 40, 45,
                                        50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};
constexpr double mid_ages[22] = {0, 2.5, 7, 12, 17, 22, 27, 32, 37, 42, 47,
                                 52, 57, 62, 67, 72, 77, 82, 87, 92, 97, 100};

bool is_threshold(std::size_t age)
{
    return std::find(std::begin(thresholds), std::end(thresholds) - 1, age) != std::end(thresholds) - 1;
}

} // namespace

decltype(region::ages) grow_population(const region& r)
{
    const auto& old = r.ages;
    const double infant = r.infant_mortality();
    const double adult = r.adult_mortality();
    decltype(region::ages) next{};
    next[0] = std::floor(r.birth_rate() / 1000 * r.population());
    next[1] = std::floor((1 - infant / 1000) * old[0]);
    // The survival curve: infant deaths fading, adult deaths rising with age.
    const double a = 0.9 * infant / 1000;
    const double b = 0.1 * infant / 1000;
    const double c = 1.0054 - 0.0096 * infant;
    const double d = std::min(0.083 - 0.000065 * adult, 0.08);
    for (std::size_t age = 2; age < next.size(); ++age) {
        double survival = 1;
        if (is_threshold(age)) {
            const double m = mid_ages[age / 5];
            survival = 1 - (a * std::exp(-c * m) + b * std::exp(d * m));
        }
        next[age] = std::floor(survival * old[age - 1]);
    }
    return next;
}

} // namespace emissions
