#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_GLOBE_SCRIPTS_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_GLOBE_SCRIPTS_H

// Scripts over the globe's fixture materials: a scheduler with the globe's
// modules opened as start-up opens them, the sky's on a scene of its own
// with the entity "globe/atmosphere"; failed tasks are reported on standard
// error as the program reports them.

#include "coro/sched.h"
#include "shaders/sky.h"
#include "support/globe_materials.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace Ogre {
class SceneManager;
}

// The fixture materials, on the program's GL window.
class GlobeMaterialsSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

class GlobeScripts {
public:
    // Opens the modules on a fresh scheduler and scene, with a fresh shader
    // module and a sky of its own.
    GlobeScripts();
    ~GlobeScripts();
    GlobeScripts(const GlobeScripts&) = delete;
    GlobeScripts& operator=(const GlobeScripts&) = delete;

    // Runs the chunk as a task for one pass.
    void run(const std::string& source);

    // A string global of the Lua state; "" when it is not a string.
    std::string global(const char* name);

    // The end of the failed task's report line (none: no task failed), and
    // the text of the one warning line (none: no warning line).
    void expect_outcome(const char* error, const char* warning) const;

    // Outlives the scheduler's Lua state, which reaches it.
    sky::Sky globe_sky;
    Coro::Sched sched;
    Ogre::SceneManager* scene;

private:
    StreamCapture err{std::cerr};
    ClogCapture log;
};

#endif
