#ifndef VRDN_INTERPOLATION_CONTROLLER_H
#define VRDN_INTERPOLATION_CONTROLLER_H

#include "interpolation/interpolator.h"

#include <sigc++/sigc++.h>

#include <cstdint>
#include <memory>

namespace Interpolation {

// One timed animation: from its start time on the manager's clock it writes
// the eased value of its curve into one target on every step, and the end
// value once when its duration has passed. Derived classes name the target
// and how the value is applied (`effector`). An eased value that is not
// finite as a float never reaches the target: the step throws instead, and
// the manager drops the animation with one warning. The trackable base
// disconnects any slot bound to the controller when it is destroyed.
class Controller : public sigc::trackable {
public:
    // Takes the next animation handle: the first controller of a run gets 1,
    // and handles are never reused.
    Controller(double duration, double start);
    virtual ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Applies the eased value to the target.
    virtual void effector(double value) = 0;
    // Ends the animation: progress 1.0 and the curve's end value applied once.
    virtual void finalise();

    // One step at the time `now`; true when the animation is over and must be
    // dropped (its target has gone, or its duration has passed).
    bool update(double now);

    double duration;
    double start;
    // The elapsed fraction: 0.0 before the start, exactly 1.0 once finalised.
    double progress = 0.0;
    // The easing curve, given by the builder before the controller is added.
    std::shared_ptr<Interpolator> interpolator;
    const std::uint64_t handle;
    // Cleared by a derived controller whose target no longer exists.
    bool valid = true;
    // A derived controller may keep here the connection of a slot that
    // watches its target.
    sigc::connection connection;

    // The last handle given out; 0 before the first controller.
    static std::uint64_t next_handle;

private:
    // The effector with the value, once it is known to be finite.
    void apply(double value);
};

} // namespace Interpolation

#endif
