/*
 * Forwards each step's curve value to the devastation shading under the stored constant name; the
 * constructor only stores that name.
 */
#include "interpolation/devastation_controller.h"

#include "shaders/devastation.h"

#include <utility>

namespace Interpolation {

DevastationController::DevastationController(std::string parameter, double duration, double start)
    : Controller(duration, start), parameter(std::move(parameter))
{
}

void DevastationController::effector(double value)
{
    devastation::updateParam(parameter, value);
}

} // namespace Interpolation
