#include "interpolation/manager.h"

#include "frontend/core/logging.h"
#include "frontend/core/timer.h"
#include "interpolation/scalar_curves.h"

#include <stdexcept>

namespace Interpolation {

Manager::Manager(Coro::Sched&, Ogre::Root& root, Clock clock)
    : root(root), clock(std::move(clock))
{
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
        bool over = true;
        try {
            over = controller.update(time);
        } catch (const std::exception& error) {
            VRDN_WARNING << "controller failed, killing id controller:" << entry->first << ": " << error.what();
        }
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
    const double progress = controller->progress;
    if (finalise) {
        try {
            controller->finalise();
        } catch (const std::exception& error) {
            VRDN_WARNING << "controller failed, killing id controller:" << handle << ": " << error.what();
        }
    }
    return progress;
}

std::shared_ptr<Interpolator> Manager::create_interpolator(const std::string& name, double from, double to)
{
    const double delta = to - from;
    if (name == "linear")
        return std::make_shared<Linear>(delta, from);
    if (name == "constant")
        return std::make_shared<Linear>(0.0, to);
    if (name == "quadin")
        return std::make_shared<QuadIn>(delta, from);
    if (name == "quadout")
        return std::make_shared<QuadOut>(delta, from);
    if (name == "quadinout")
        return std::make_shared<QuadInOut>(delta, from);
    if (name == "sine")
        return std::make_shared<Sine>(delta, from);
    throw std::runtime_error("Interpolation::Manager::create_interpolator: invalid interpolator name: " + name);
}

} // namespace Interpolation

