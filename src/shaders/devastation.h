#ifndef VRDN_SHADERS_DEVASTATION_H
#define VRDN_SHADERS_DEVASTATION_H

// The climate damage shown on the globe: constants of the pass "devastation"
// of the eight globe materials, written through the shader module.

#include <string>

namespace devastation {

// Writes the value, as a 32-bit float, under the constant `name`.
void updateParam(const std::string& name, double value);

// The last float written under `name` by any writer of the shader module.
float getParam(const std::string& name);

// Ice loss and desert, 0 hiding and 1 showing fully; no range check.
void showIce(float amount);
void showDesert(float amount);

// Both at 1, or both at 0, ice first.
void showAll();
void hideAll();

} // namespace devastation

#endif
