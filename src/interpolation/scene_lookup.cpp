#include "interpolation/detail/scene_lookup.h"

#include <OGRE/OgreSceneManager.h>

#include <stdexcept>

namespace Interpolation::detail {

Ogre::SceneNode& node_named(Ogre::SceneManager& scene, const std::string& name, const std::string& failure)
{
    // The engine refuses to look an empty name up.
    Ogre::SceneNode* node = name.empty() ? nullptr : scene.getSceneNode(name, false);
    if (!node)
        throw std::runtime_error(failure);
    return *node;
}

Ogre::Camera& camera_named(Ogre::SceneManager& scene, const std::string& name, const std::string& failure)
{
    if (!scene.hasCamera(name))
        throw std::runtime_error(failure);
    return *scene.getCamera(name);
}

} // namespace Interpolation::detail
