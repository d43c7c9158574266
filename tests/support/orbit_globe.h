#ifndef VRDN_TESTS_SUPPORT_ORBIT_GLOBE_H
#define VRDN_TESTS_SUPPORT_ORBIT_GLOBE_H

#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

// The globe's root node "globe/globe_rootNode" under the scene's root, with
// the camera nodes that the orbit camera looks for: the equator camera's at
// `equator` and the Japan camera's at the globe's centre.
inline Ogre::SceneNode* make_orbit_globe(Ogre::SceneManager& scene,
                                         const Ogre::Vector3& equator = Ogre::Vector3(0, 0, -1000))
{
    Ogre::SceneNode* globe = scene.getRootSceneNode()->createChildSceneNode("globe/globe_rootNode");
    globe->createChildSceneNode("globe/gcam_equNode", equator);
    globe->createChildSceneNode("globe/rcam_japNode");
    return globe;
}

#endif
