#include "toolkit/detail/clones.h"

#include "frontend/core/logging.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>

#include <string>

namespace Toolkit::detail {

namespace {

// Removes the resource of that name from the manager, reporting a survivor.
void remove_by_name(Ogre::ResourceManager& manager, const std::string& name, const char* what, const char* function)
{
    manager.remove(name);
    if (manager.resourceExists(name))
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, function)
            << "bad " << what << " kill, still alive:" << name;
}

} // namespace

void remove_clone(Ogre::MaterialPtr& material, const char* function)
{
    if (!material)
        return;
    const std::string name = material->getName();
    material.reset();
    remove_by_name(Ogre::MaterialManager::getSingleton(), name, "material", function);
}

void remove_clone(Ogre::TexturePtr& texture, const char* function)
{
    if (!texture)
        return;
    const std::string name = texture->getName();
    texture->freeInternalResources();
    texture.reset();
    remove_by_name(Ogre::TextureManager::getSingleton(), name, "texture", function);
}

void drop_clone(Ogre::MaterialPtr& material, Ogre::TexturePtr& texture, const char* function)
{
    remove_clone(material, function);
    remove_clone(texture, function);
}

} // namespace Toolkit::detail
