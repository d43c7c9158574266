#ifndef VRDN_TESTS_SCENE_SCENE_WINDOW_FIXTURE_H
#define VRDN_TESTS_SCENE_SCENE_WINDOW_FIXTURE_H

#include "scene/scene_loader.h"
#include "support/quiet_root.h"

#include <OGRE/OgreLog.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The program's render system, particle plug-in and PNG codec with one
// window, for the whole suite SceneWindowTest (its tests run in one process
// under the test command's Xvfb); the demo globe's data of the build tree
// loaded, and its scene read into the scene manager "globe".
class SceneWindowTest : public ::testing::Test {
protected:
    struct Engine : private Ogre::LogListener {
        Engine();
        ~Engine() override;

        QuietRoot root;
        Ogre::RenderWindow* window = nullptr;
        // An empty scene manager, and the one holding the demo globe.
        Ogre::SceneManager* scene = nullptr;
        Ogre::SceneManager* globe = nullptr;
        std::unique_ptr<SceneLoader> globe_loader;
        // Every line of the engine log while the demo data loaded.
        std::vector<std::string> log;

    private:
        // The root's work-queue threads log as they start.
        std::mutex log_lines;
        // Opens the window and loads the demo globe while the log is listened to.
        void load();
        void messageLogged(const std::string& message, Ogre::LogMessageLevel level, bool mask_debug,
                           const std::string& log_name, bool& skip) override;
    };

    static void SetUpTestSuite() { engine = std::make_unique<Engine>(); }
    static void TearDownTestSuite() { engine.reset(); }

    static std::unique_ptr<Engine> engine;
};

#endif
