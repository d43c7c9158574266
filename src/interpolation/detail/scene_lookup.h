#ifndef VRDN_INTERPOLATION_DETAIL_SCENE_LOOKUP_H
#define VRDN_INTERPOLATION_DETAIL_SCENE_LOOKUP_H

#include <OGRE/OgrePrerequisites.h>

#include <string>

namespace Interpolation::detail {

// The scene node or camera of that name in `scene`; when there is none, a
// std::runtime_error with the text `failure` followed by the name (an
// excerpt of a long one).
Ogre::SceneNode& node_named(Ogre::SceneManager& scene, const std::string& name, const char* failure);
Ogre::Camera& camera_named(Ogre::SceneManager& scene, const std::string& name, const char* failure);

} // namespace Interpolation::detail

#endif
