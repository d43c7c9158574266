#ifndef VRDN_TESTS_SUPPORT_ORBIT_CAMERA_H
#define VRDN_TESTS_SUPPORT_ORBIT_CAMERA_H

// An orbit camera for the animation managers of tests and benchmarks that do
// not look at it: on a scene manager of its own in the root, with the globe
// nodes it looks for, carrying a camera of its own. On a root without a
// render system it brings buffers in memory and the default materials that
// cameras need. It goes before the root. A program that uses it links the
// orbit camera's library.

#include "satellite/satellite.h"
#include "support/orbit_globe.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>

#include <memory>

class TestOrbitCamera {
public:
    explicit TestOrbitCamera(Ogre::Root& root)
        : root(root),
          buffers(Ogre::HardwareBufferManager::getSingletonPtr() ? nullptr
                                                                 : std::make_unique<Ogre::DefaultHardwareBufferManager>()),
          scene(root.createSceneManager("DefaultSceneManager", "test_orbit_camera"))
    {
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        if (!materials.resourceExists("BaseWhite", Ogre::RGN_INTERNAL))
            materials.initialise();
        make_orbit_globe(*scene);
        satellite = std::make_unique<Satellite>(*scene, *scene->createCamera("orbit"));
    }
    ~TestOrbitCamera()
    {
        satellite.reset();
        root.destroySceneManager(scene);
    }
    TestOrbitCamera(const TestOrbitCamera&) = delete;
    TestOrbitCamera& operator=(const TestOrbitCamera&) = delete;

    Satellite& get() { return *satellite; }

private:
    Ogre::Root& root;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers;
    Ogre::SceneManager* scene;
    std::unique_ptr<Satellite> satellite;
};

#endif
