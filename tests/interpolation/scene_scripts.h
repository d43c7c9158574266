#ifndef VRDN_TESTS_INTERPOLATION_SCENE_SCRIPTS_H
#define VRDN_TESTS_INTERPOLATION_SCENE_SCRIPTS_H

// Scripts that animate and rearrange a scene without a window: scene
// manager "sm" with the globe nodes the orbit camera looks for, camera
// "main" on the orbit camera, and a script host whose animation manager,
// with its scene calls, runs on the test's clock.

#include "coro/sched.h"
#include "satellite/satellite.h"
#include "interpolation/manager.h"
#include "support/headless_scene.h"
#include "support/near_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre {
class Entity;
}

namespace interpolation_test {

class SceneScripts : public ::testing::Test {
protected:
    SceneScripts();

    // Runs `source` as a task, which must end within one scheduler pass,
    // since every scene call answers at once: "ok", or the message that
    // ended it.
    std::string run(const std::string& source);
    // A global of the scripts as a number (0 when it is none).
    double number(const char* name);
    // Steps the animations at the time `at`.
    void step_at(double at);

    // A scene node under the scene's root.
    Ogre::SceneNode* node(const std::string& name, const Ogre::Vector3& position = Ogre::Vector3::ZERO);
    // An entity on a node of the same name, with one sub-entity per
    // material, in that order.
    Ogre::Entity* entity(const std::string& name, const std::vector<std::string>& materials);

    // The handle that the next animation made will get.
    static std::uint64_t next_handle();

    HeadlessScene headless;
    Ogre::SceneManager& scene;
    Ogre::SceneNode* globe;
    Ogre::Camera* main;
    Satellite satellite;
    double time = 0.0;
    Coro::Sched sched;
    Interpolation::Manager manager;
};

// An untextured material of one technique of one pass, with that diffuse
// colour (ambient a third of it); made in the group "fade_fixture", which
// is made when missing, so that clones are not in "General".
void make_scene_material(const std::string& name, const Ogre::ColourValue& diffuse);

} // namespace interpolation_test

#endif
