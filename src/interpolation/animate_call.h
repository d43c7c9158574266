#ifndef VRDN_INTERPOLATION_ANIMATE_CALL_H
#define VRDN_INTERPOLATION_ANIMATE_CALL_H

#include "coro/system_call.h"

#include <memory>

namespace Interpolation {

class Manager;

// "animate" (target table, a, b, duration, delay, curve name): builds one
// animation of the scene or of sound by the table's type ("audio", "node",
// "node2node", "orbit", "material", "devastation"), gives it its curve,
// hands it to the manager and answers its handle at once. Start and end
// values are read now; the animation starts at the manager's clock plus the
// delay. A refusal fails the calling task with its message and leaves the
// manager and the scene as they were: no controller is made before every
// argument has been checked.
class AnimateCall final : public Coro::SystemCall {
public:
    explicit AnimateCall(Manager& manager);
    void operator()(std::shared_ptr<Coro::Task> task, Coro::stackcheck& guard) override;

private:
    Manager& manager;
};

} // namespace Interpolation

#endif
