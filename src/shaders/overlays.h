#ifndef VRDN_SHADERS_OVERLAYS_H
#define VRDN_SHADERS_OVERLAYS_H

// The data overlays shown on the globe: constants of the pass "overlays" of
// the eight globe materials (and the danger zones, which the pass
// "devastation" draws), written through the shader module.

#include <string>

namespace overlays {

// Writes the value, as a 32-bit float, under the constant `name`.
void updateParam(const std::string& name, double value);

// The temperature map's one global value ("globe_temp"); no range check here.
void globeTemperature(double value);

// Each switch writes 1 when on, else 0.
void showTemperature(bool on);
void showPopulation(bool on);
void showDanger(bool on);

// Population, temperature and danger at 0, in that order.
void hide();

} // namespace overlays

#endif
