/*
 * Times every animation. update turns the clock into a progress fraction, asks the curve for an
 * eased value, and passes it to the derived effector once it is checked finite.
 */
#include "interpolation/controller.h"

#include "core/checked_numbers.h"

namespace Interpolation {

std::uint64_t Controller::next_handle = 0;

Controller::Controller(double duration, double start)
    : duration(duration), start(start), handle(++next_handle)
{
}

Controller::~Controller() = default;

void Controller::finalise()
{
    progress = 1.0;
    apply(interpolator->interpolate(1.0));
}

bool Controller::update(double now)
{
    if (!valid)
        return true;
    // With start 10, duration 4 and now 11, t is 1 and progress is 0.25.
    const double t = now - start;
    if (t < 0.0) {
        progress = 0.0;
        return false;
    }
    // A duration of 0 or less ends here at the first step, with no division.
    if (t >= duration) {
        finalise();
        return true;
    }
    progress = t / duration;
    apply(interpolator->interpolate(progress));
    return false;
}

void Controller::apply(double value)
{
    effector(checked::finite(value, "eased value"));
}

} // namespace Interpolation
