#ifndef VRDN_INTERPOLATION_MANAGER_H
#define VRDN_INTERPOLATION_MANAGER_H

#include "interpolation/controller.h"
#include "interpolation/interpolator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Coro {
class Sched;
}
namespace Ogre {
class Root;
class SceneManager;
} // namespace Ogre
class Satellite;

namespace Interpolation {

// Owns every running animation under its handle and steps them once per
// frame, in ascending handle order, all at the same time read once from its
// clock. An animation leaves when its duration has passed, when its target
// has gone, when it throws, or when it is removed.
class Manager {
public:
    // Seconds on one clock; the program's clock unless a test gives its own.
    using Clock = std::function<double()>;

    // Registers the scene system calls with the scheduler, in this order:
    // "animate", "move", "attach", "detach" and "relocate"; the last two but
    // one hand the view to and from the orbit camera. The calls find their
    // scene managers through the root.
    Manager(Coro::Sched& sched, Ogre::Root& root, Satellite& satellite, Clock clock = default_clock());
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The per-frame step of every animation. A controller found invalid is
    // dropped with a warning and without finalise; one whose effector or
    // finalise throws is dropped with a warning naming it and the error,
    // and the others are stepped as usual.
    void update();
    // Inserts a controller under its handle; an entry already there stays.
    void add(std::shared_ptr<Controller> controller);
    // Stops one animation, finalising it first when asked (even an invalid
    // one), and returns the progress it had; 0.0 when no animation has the
    // handle.
    double remove(std::uint64_t handle, bool finalise);
    // The current time on the manager's clock.
    double now() const { return clock(); }
    // The rendering engine's scene manager of that name; a name the engine
    // does not know fails with the engine's own error.
    Ogre::SceneManager& scene_manager(const std::string& name) const;

    // A scalar curve by its exact name: "linear", "constant", "quadin",
    // "quadout", "quadinout" or "sine"; any other name throws.
    static std::shared_ptr<Interpolator> create_interpolator(const std::string& name, double from, double to);

    static Clock default_clock();

private:
    std::map<std::uint64_t, std::shared_ptr<Controller>> controllers;
    Ogre::Root& root;
    Clock clock;
};

} // namespace Interpolation

#endif
