/*
 * Looks up scene nodes and cameras by name, turning a missing one into an engine error whose
 * message is the caller's failure text followed by the name passed through logging::bounded.
 */
#include "interpolation/detail/scene_lookup.h"

#include "core/logging.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreSceneManager.h>

#include <stdexcept>

namespace Interpolation::detail {
namespace {

[[noreturn]] void refuse(const char* failure, const std::string& name)
{
    throw logging::engine_error(failure + logging::bounded(name));
}

} // namespace

Ogre::SceneNode& node_named(Ogre::SceneManager& scene, const std::string& name, const char* failure)
{
    // The engine refuses to look an empty name up.
    Ogre::SceneNode* node = name.empty() ? nullptr : scene.getSceneNode(name, false);
    if (!node)
        refuse(failure, name);
    return *node;
}

Ogre::Camera& camera_named(Ogre::SceneManager& scene, const std::string& name, const char* failure)
{
    // Checked first, so getCamera is reached only for a name the scene has.
    if (!scene.hasCamera(name))
        refuse(failure, name);
    return *scene.getCamera(name);
}

Ogre::SceneNode& scene_node(Ogre::SceneManager& scene, const std::string& name)
{
    // No check of its own: a missing node leaves the error to the engine's exception, handled
    // through logging::with_whole_text.
    return *logging::with_whole_text<Ogre::Exception>([&] { return scene.getSceneNode(name); });
}

} // namespace Interpolation::detail
