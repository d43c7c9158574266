#ifndef VRDN_EMISSIONS_RECORDS_CLIMATE_H
#define VRDN_EMISSIONS_RECORDS_CLIMATE_H

#include <utility>
#include <vector>

namespace climate {

// The gas whose emissions drive the model.
struct co2 {};

// One model year.
struct output_data {
    double concentration; // ppm, the sum of the three carbon pools
    double temperature;   // global temperature anomaly
    double feedback;      // carbon the warming added to this year's emissions
    double lagged;        // the slowly following temperature
};

// The reduced-form climate model: yearly emissions feed three carbon pools,
// their sum gives a forcing, and the forcing drives a one-box temperature
// with a lagged term. Only the carbon-dioxide form exists.
template <class Species, int Variant>
struct scmpro3b;

template <>
struct scmpro3b<co2, 1> {
    // CO2 mass to carbon mass.
    static double Cmass(double x);

    // Every year of the model over the yearly CO2 emissions and the yearly
    // extra forcing, oldest first. The forcing must cover every emission
    // year; its entry 0 is not read. Throws std::logic_error on an empty
    // emission series or a short forcing series.
    static std::vector<output_data> run(const std::vector<double>& emissions_co2,
                                        const std::vector<double>& forcing);
};

// The last year's (temperature anomaly, CO2 concentration) of the model run
// over the two series; throws as scmpro3b::run does.
std::pair<double, double> climate_output(const std::vector<double>& emissions_co2,
                                         const std::vector<double>& forcing);

} // namespace climate

#endif
