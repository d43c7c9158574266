/*
 * Builds a mesh marker: after Gizmo makes the node, the mesh is checked, the entity is created and
 * held, tagged with the marker for picking, given its material and attached.
 */
#include "scene/pox.h"

#include "core/logging.h"
#include "scene/placement.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>

#include <stdexcept>
#include <utility>

namespace Movable {

Pox::Pox(Manager& manager, Ogre::SceneManager& scene, std::string node_name, std::string prefix, std::string mesh,
         std::string material)
    : Gizmo(manager, scene, std::move(node_name)), entity_name(std::move(prefix) + "_" + std::to_string(handle))
{
    const std::string& autodetect = Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME;
    // Checked before createEntity so that a missing mesh is refused with this message.
    if (!Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(mesh))
        throw logging::engine_error("Pox: Mesh does not exist: " + logging::bounded(mesh));
    Ogre::Entity* entity = scene.createEntity(entity_name, mesh, autodetect);
    // Held at once, so a later throw, such as an attach refusal, still destroys the entity when
    // the Gizmo base is unwound.
    hold(entity);
    // Stored as Gizmo*, the exact type that picking's any_cast looks for; a Pox* would not match.
    entity->getUserObjectBindings().setUserAny(Ogre::Any(static_cast<Gizmo*>(this)));
    if (!material.empty())
        entity->setMaterialName(material, autodetect);
    placement::attach(*entity, get_node(), "Pox");
}

} // namespace Movable
