// A scene file as start-up reads it, below the root node of a fresh headless
// scene manager, followed by what the first frame asks of the scene: the
// nodes' transforms and bounds and every camera's frustum. A bad file is
// reported by the loader as std::runtime_error (no XML, no "scene", a number
// the engine cannot take), std::logic_error (a required attribute missing)
// or the engine's exception; anything else that escapes, or a crash (an
// assertion of the engine's included), is a fault. A mesh "plane.mesh"
// exists, so entities can be made.

#include "support/headless_scene.h"
#include "support/quiet.h"

#include "scene/scene_loader.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneNode.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// The headless engine and a folder, a location of "General", whose one
// file "fuzz/input.scene" each input replaces.
struct Engine {
    Engine() : folder(std::filesystem::temp_directory_path() / ("vrdn-fuzz-scene-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder / "fuzz");
        write("");
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder.string(), "FileSystem", "General",
                                                                       true);
    }
    ~Engine() { std::filesystem::remove_all(folder); }

    void write(const std::string& text) const
    {
        std::ofstream(folder / "fuzz" / "input.scene", std::ios::binary) << text;
    }

    std::filesystem::path folder;
    HeadlessScene headless;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    static Engine engine;
    engine.write(std::string(reinterpret_cast<const char*>(data), size));

    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    meshes.removeAll();
    meshes.createPlane("plane.mesh", "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 10, 10);
    Ogre::Root& root = engine.headless.get_root();
    Ogre::SceneManager* scene = root.createSceneManager("DefaultSceneManager", "fuzz");
    // The loader's lines on the standard streams go nowhere while it reads.
    std::streambuf* const out = std::cout.rdbuf(nullptr);
    std::streambuf* const err = std::cerr.rdbuf(nullptr);
    try {
        SceneLoader(scene).parse_scene("fuzz/input.scene", "General", nullptr, "");
        scene->getRootSceneNode()->_update(true, false);
        for (const auto& camera : scene->getCameras())
            camera.second->getBoundingBox();
    } catch (const std::runtime_error&) {
    } catch (const std::logic_error&) {
    } catch (const Ogre::Exception&) {
    }
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    root.destroySceneManager(scene);
    return 0;
}
