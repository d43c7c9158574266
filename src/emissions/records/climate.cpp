/*
 * Runs a yearly carbon and temperature model and returns the last year's temperature and
 * concentration. Carbon from emissions feeds three pools whose sum is the concentration. The log
 * ratio of that concentration to year 0, plus the given forcing, drives a damped temperature. The
 * gap between that temperature and a lagged copy adds carbon the following year. From year 4,
 * weighted sums of past changes pull the diffusive pool and the temperature back.
 */
#include "emissions/records/climate.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace climate {

namespace {

constexpr double emission_factor = 0.00027272727272727274; // 12/44 per thousand
constexpr double base_concentration = 280;

// Carbon taken up per unit of this and last year's emissions, by pool.
constexpr double persistent_uptake = 0.02355;
constexpr double decaying_uptake = 0.0471;
constexpr double diffusive_uptake = 0.129525;
constexpr double decay = 0.005;
constexpr double diffusive_memory = 0.44745604570511854;

constexpr double forcing_coefficient = 5.396;
constexpr double damping = 1.289;
constexpr double response_divisor = 7.226;
constexpr double temperature_memory = 0.17841240913288833;
constexpr double lag_retention = 0.99;
constexpr double lag_intake = 100;
constexpr double carbon_feedback = 4.526;

// The long-memory corrections apply from the year after this one.
constexpr std::size_t memory_start = 3;

// The long-memory term of year i: the yearly changes of a series from year
// i-1 back to year 2, the most recent weighted by kernel[0].
template <class Series>
double memory_sum(const std::vector<double>& kernel, std::size_t i, Series value)
{
    double sum = 0;
    // Callers pass only i above 3, so i - 3 cannot wrap; for i = 4 the sum is (v3 - v2) + 0.7071 x
    // (v2 - v1).
    for (std::size_t k = 0; k <= i - 3; ++k)
        sum += (value(i - 1 - k) - value(i - 2 - k)) * kernel[k];
    return sum;
}

} // namespace

double scmpro3b<co2, 1>::Cmass(double x)
{
    return x * emission_factor;
}

std::vector<output_data> scmpro3b<co2, 1>::run(const std::vector<double>& emissions_co2,
                                               const std::vector<double>& forcing)
{
    const std::size_t n = emissions_co2.size();
    if (n == 0)
        throw std::logic_error("empty input data");
    // Forcing entries past the last emission year are never read.
    if (forcing.size() < n)
        throw std::logic_error("forcing series shorter than the emission series");

    std::vector<double> carbon(n);
    std::vector<double> kernel(n);
    for (std::size_t i = 0; i < n; ++i) {
        carbon[i] = Cmass(emissions_co2[i]);
        // The weights are 1, 0.7071, 0.5774 and so on, so the most recent change counts most.
        kernel[i] = std::sqrt(1.0 / static_cast<double>(i + 1));
    }
    // Only index 0 keeps this value; each later entry is rebuilt from the one before.
    std::vector<double> persistent(n, persistent_uptake * carbon[0] + base_concentration);
    std::vector<double> decaying(n, 0.0);
    std::vector<double> diffusive(n, 0.0);
    std::vector<double> total_forcing(n, 0.0);
    std::vector<output_data> out(n, output_data{0, 0, 0, 0});
    // Year 0 reports the base concentration, which is the reference of every later forcing log
    // ratio; its total forcing stays 0.
    out[0].concentration = base_concentration;

    const auto diffusive_at = [&](std::size_t j) { return diffusive[j]; };
    const auto temperature_at = [&](std::size_t j) { return out[j].temperature; };

    for (std::size_t i = 1; i < n; ++i) {
        const output_data& last = out[i - 1];
        output_data& year = out[i];

        year.feedback = carbon_feedback * (last.temperature - last.lagged);
        carbon[i] = year.feedback + carbon[i];
        // Each year's carbon enters the pools twice, this year and the next.
        const double uptake = carbon[i] + carbon[i - 1];

        persistent[i] = uptake * persistent_uptake + persistent[i - 1];
        // The decaying pool loses half a percent of its previous level each year.
        decaying[i] = uptake * decaying_uptake - decay * decaying[i - 1] + decaying[i - 1];
        diffusive[i] = uptake * diffusive_uptake + diffusive[i - 1];
        if (i > memory_start)
            diffusive[i] = diffusive[i] - diffusive_memory * memory_sum(kernel, i, diffusive_at);
        year.concentration = (diffusive[i] + decaying[i]) + persistent[i];

        total_forcing[i] = forcing_coefficient * std::log(year.concentration / out[0].concentration) + forcing[i];
        // Example before year 4: a last temperature of 0 with forcings 0 then 7.226 gives (3.613 -
        // 0) / 7.226 = 0.5.
        year.temperature = ((total_forcing[i] + total_forcing[i - 1]) * 0.5 - damping * last.temperature)
                / response_divisor
            + last.temperature;
        if (i > memory_start)
            year.temperature = year.temperature - temperature_memory * memory_sum(kernel, i, temperature_at);
        // The lagged value keeps 99% of last year's value and takes in a hundredth of this year's
        // temperature.
        year.lagged = lag_retention * last.lagged + year.temperature / lag_intake;
    }
    return out;
}

std::pair<double, double> climate_output(const std::vector<double>& emissions_co2,
                                         const std::vector<double>& forcing)
{
    // After the checks in run, n is at least 1, so back() always has a year.
    const output_data last = scmpro3b<co2, 1>::run(emissions_co2, forcing).back();
    return {last.temperature, last.concentration};
}

} // namespace climate
