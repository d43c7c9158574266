#ifndef VRDN_INTERPOLATION_DEVASTATION_CONTROLLER_H
#define VRDN_INTERPOLATION_DEVASTATION_CONTROLLER_H

#include "interpolation/controller.h"

#include <string>

namespace Interpolation {

// Drives one constant of the globe's devastation shading: each step writes
// the value under the constant's name on the globe materials. A name that
// the programs do not declare changes nothing, and the animation still runs
// its course; the constant keeps its last value at the end.
class DevastationController final : public Controller {
public:
    DevastationController(std::string parameter, double duration, double start);
    void effector(double value) override;

private:
    const std::string parameter;
};

} // namespace Interpolation

#endif
