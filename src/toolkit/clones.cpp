#include "toolkit/detail/clones.h"
#include "toolkit/owned_clone.h"

#include "core/logging.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>

#include <string>

namespace Toolkit::detail {

namespace {

// Drops the handle, then removes the resource of its name from the manager
// in the group it lives in, if it is still there (the manager throws on an
// unknown one, and element handles can outlive their resource). With a
// `function`, a survivor is reported on a line naming it; without, the
// removal is quiet.
template <class Handle>
void remove_from(Ogre::ResourceManager& manager, Handle& handle, const char* what, const char* function)
{
    if (!handle)
        return;
    const std::string name = handle->getName();
    const std::string group = handle->getGroup();
    handle.reset();
    if (manager.resourceExists(name, group))
        manager.remove(name, group);
    if (function && manager.resourceExists(name, group))
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, function)
            << "bad " << what << " kill, still alive:" << name;
}

void remove_material(Ogre::MaterialPtr& material, const char* function)
{
    remove_from(Ogre::MaterialManager::getSingleton(), material, "material", function);
}

void remove_texture(Ogre::TexturePtr& texture, const char* function)
{
    if (texture)
        texture->freeInternalResources();
    remove_from(Ogre::TextureManager::getSingleton(), texture, "texture", function);
}

} // namespace

void remove_clone(Ogre::MaterialPtr& material)
{
    remove_material(material, nullptr);
}

void remove_clone(Ogre::TexturePtr& texture)
{
    remove_texture(texture, nullptr);
}

void remove_clone(Ogre::MaterialPtr& material, const char* function)
{
    remove_material(material, function);
}

void remove_clone(Ogre::TexturePtr& texture, const char* function)
{
    remove_texture(texture, function);
}

} // namespace Toolkit::detail

namespace Toolkit {

template <class Handle>
void owned_clone<Handle>::remove(const char* function)
{
    detail::remove_clone(handle, function);
}

template class owned_clone<Ogre::MaterialPtr>;
template class owned_clone<Ogre::TexturePtr>;

} // namespace Toolkit
