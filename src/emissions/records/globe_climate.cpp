// The climate model run over the globe's series.

#include "emissions/records/climate.h"
#include "emissions/records/globe.h"

namespace emissions {

std::pair<double, double> globe::climate_output() const
{
    return climate::climate_output(historical_emissions_co2, historical_forcing);
}

} // namespace emissions
