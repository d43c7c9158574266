#include "toolkit/detail/clones.h"

#include "frontend/core/logging.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>

#include <string>

namespace Toolkit::detail {

void drop_clone(Ogre::MaterialPtr& material, Ogre::TexturePtr& texture, const char* function)
{
    const auto warning = [function](unsigned line) {
        return logging::message(std::clog, logging::base_name(__FILE__), line, function);
    };
    if (material) {
        const std::string name = material->getName();
        material.reset();
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        materials.remove(name);
        if (materials.resourceExists(name))
            warning(__LINE__) << "bad material kill, still alive:" << name;
    }
    if (texture) {
        const std::string name = texture->getName();
        texture->freeInternalResources();
        texture.reset();
        Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
        textures.remove(name);
        if (textures.resourceExists(name))
            warning(__LINE__) << "bad texture kill, still alive:" << name;
    }
}

} // namespace Toolkit::detail
