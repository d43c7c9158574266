#ifndef VRDN_TESTS_SUPPORT_HEADLESS_SCENE_H
#define VRDN_TESTS_SUPPORT_HEADLESS_SCENE_H

#include "support/quiet_root.h"

#include <OGRE/OgreDefaultHardwareBufferManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSceneManager.h>

// The scene manager "sm" on a root without a render system or window: vertex
// buffers live in memory and the default material exists, so scene nodes,
// cameras, lights, manual meshes, entities and ray queries work. Textures, GPU
// programs and fonts need the window of gl_window.h instead.
class HeadlessScene {
public:
    HeadlessScene()
    {
        Ogre::MaterialManager::getSingleton().initialise();
        scene = root.get().createSceneManager("DefaultSceneManager", "sm");
    }
    ~HeadlessScene()
    {
        root.get().destroySceneManager(scene);
        // Meshes hold buffers of the buffer manager, which goes before the root.
        Ogre::MeshManager::getSingleton().removeAll();
    }

    Ogre::Root& get_root() { return root.get(); }

    QuietRoot root;
    Ogre::DefaultHardwareBufferManager buffers;
    Ogre::SceneManager* scene = nullptr;
};

#endif
