// The climate model run over the globe's series.

#include "emissions/climate.h"
#include "emissions/globe.h"

namespace emissions {

std::pair<double, double> globe::climate_output() const
{
    return climate::climate_output(historical_emissions_co2, historical_forcing);
}

} // namespace emissions
