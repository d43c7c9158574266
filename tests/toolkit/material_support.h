#ifndef VRDN_TESTS_TOOLKIT_MATERIAL_SUPPORT_H
#define VRDN_TESTS_TOOLKIT_MATERIAL_SUPPORT_H

// What the toolkit tests read of the engine's materials and textures.

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTextureUnitState.h>

#include <string>

namespace toolkit_test {

// The first texture unit of a material's first pass.
inline Ogre::TextureUnitState* first_unit(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0)->getTextureUnitState(0);
}

inline bool material_exists(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().resourceExists(name);
}

inline bool texture_exists(const std::string& name)
{
    return Ogre::TextureManager::getSingleton().resourceExists(name);
}

} // namespace toolkit_test

#endif
