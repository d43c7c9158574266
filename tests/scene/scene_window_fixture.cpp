#include "scene_window_fixture.h"

#include "support/gl_window.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreResourceGroupManager.h>

#include <stdexcept>

std::unique_ptr<SceneWindowTest::Engine> SceneWindowTest::engine;

SceneWindowTest::Engine::Engine()
{
    Ogre::Log& engine_log = *Ogre::LogManager::getSingleton().getDefaultLog();
    engine_log.addListener(this);
    // On a failure the root goes down after the lines and their lock, and
    // logs as it goes; an engine error's text may live in a plug-in that the
    // root unloads, so it is copied first.
    try {
        load();
    } catch (const Ogre::Exception& error) {
        engine_log.removeListener(this);
        throw std::runtime_error(error.getFullDescription());
    } catch (...) {
        engine_log.removeListener(this);
        throw;
    }
    engine_log.removeListener(this);
    // A line a worker thread was adding when the listener went is complete.
    const std::lock_guard<std::mutex> lock(log_lines);
}

void SceneWindowTest::Engine::load()
{
    root.get().loadPlugin((os::paths::ogreplugindir() / "Plugin_ParticleFX").string());
    window = open_gl_window(root.get(), "scene test", 320, 240);
    scene = root.get().createSceneManager("DefaultSceneManager", "sm");

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation((os::paths::pkgdatadir() / "ogre" / "common" / "100_globe").string(), "FileSystem",
                               "General", true);
    groups.initialiseResourceGroup("General");
    groups.loadResourceGroup("General");
    globe = root.get().createSceneManager("DefaultSceneManager", "globe");
    globe_loader = std::make_unique<SceneLoader>(globe);
    globe_loader->parse_scene("globe/globe_test.scene", "General", nullptr, "");
}

SceneWindowTest::Engine::~Engine() = default;

void SceneWindowTest::Engine::messageLogged(const std::string& message, Ogre::LogMessageLevel, bool,
                                            const std::string&, bool&)
{
    const std::lock_guard<std::mutex> lock(log_lines);
    log.push_back(message);
}
