/*
 * Holds the running controllers keyed by handle and steps them from one clock reading per update.
 * update drops invalid controllers, steps the rest, and erases those that finish or throw. remove
 * takes one controller out, finalises it if asked, and reports its progress. The constructor
 * registers the scene system calls, each of which holds a reference back to this manager.
 */
#include "interpolation/manager.h"

#include "core/logging.h"
#include "core/timer.h"
#include "coro/sched.h"
#include "interpolation/animate_call.h"
#include "interpolation/movement_calls.h"
#include "interpolation/scalar_curves.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreRoot.h>

#include <stdexcept>

namespace Interpolation {

Manager::Manager(Coro::Sched& sched, Ogre::Root& root, Satellite& satellite, Clock clock)
    : root(root), clock(std::move(clock))
{
    sched.register_call(std::make_shared<AnimateCall>(*this));
    sched.register_call(std::make_shared<MoveCall>(*this));
    sched.register_call(std::make_shared<AttachCall>(*this, satellite));
    sched.register_call(std::make_shared<DetachCall>(*this));
    sched.register_call(std::make_shared<RelocateCall>(*this, satellite));
}

Ogre::SceneManager& Manager::scene_manager(const std::string& name) const
{
    // Ogre's getSceneManager throws for an unknown name, so the pointer is dereferenced only on
    // success.
    return *logging::with_whole_text<Ogre::Exception>([&] { return root.getSceneManager(name); });
}

Manager::Clock Manager::default_clock()
{
    return timer::Timer();
}

void Manager::update()
{
    const double time = clock();
    for (auto entry = controllers.begin(); entry != controllers.end();) {
        Controller& controller = *entry->second;
        if (!controller.valid) {
            VRDN_WARNING << "invalid controller, killing id controller:" << entry->first;
            entry = controllers.erase(entry);
            continue;
        }
        // Starts as true so that a controller that throws is erased just like a finished one.
        bool over = true;
        try {
            over = controller.update(time);
        } catch (const std::exception& error) {
            VRDN_WARNING << "controller failed, killing id controller:" << entry->first << ": " << error;
        }
        // erase returns the next iterator, so the loop stays valid while entries are removed.
        entry = over ? controllers.erase(entry) : std::next(entry);
    }
}

void Manager::add(std::shared_ptr<Controller> controller)
{
    const std::uint64_t handle = controller->handle;
    controllers.emplace(handle, std::move(controller));
}

double Manager::remove(std::uint64_t handle, bool finalise)
{
    const auto entry = controllers.find(handle);
    if (entry == controllers.end())
        return 0.0;
    // Taken out of the map first: whatever finalise does, the animation is gone.
    const std::shared_ptr<Controller> controller = std::move(entry->second);
    controllers.erase(entry);
    // Read before finalise, so the answer is the progress at the moment of removal.
    const double progress = controller->progress;
    if (finalise) {
        try {
            controller->finalise();
        } catch (const std::exception& error) {
            VRDN_WARNING << "controller failed, killing id controller:" << handle << ": " << error;
        }
    }
    return progress;
}

std::shared_ptr<Interpolator> Manager::create_interpolator(const std::string& name, double from, double to)
{
    // A null curve means the name is unknown, and control falls through to the throw.
    if (std::shared_ptr<Interpolator> curve = scalar_curve(name, from, to))
        return curve;
    throw logging::engine_error("Interpolation::Manager::create_interpolator: invalid interpolator name: " +
                                logging::bounded(name));
}

} // namespace Interpolation

