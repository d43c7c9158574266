#ifndef VRDN_INTERPOLATION_DETAIL_SCENE_LOOKUP_H
#define VRDN_INTERPOLATION_DETAIL_SCENE_LOOKUP_H

#include <OGRE/OgrePrerequisites.h>

#include <string>

namespace Interpolation::detail {

// The scene node or camera of that name in `scene`; when there is none, an
// engine error with the text `failure` followed by the name (an excerpt of
// a long one).
Ogre::SceneNode& node_named(Ogre::SceneManager& scene, const std::string& name, const char* failure);
Ogre::Camera& camera_named(Ogre::SceneManager& scene, const std::string& name, const char* failure);

// The scene node of that name in `scene`; when there is none, the rendering
// engine's own error, its words with all their bytes.
Ogre::SceneNode& scene_node(Ogre::SceneManager& scene, const std::string& name);

} // namespace Interpolation::detail

#endif
