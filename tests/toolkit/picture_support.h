#ifndef VRDN_TESTS_TOOLKIT_PICTURE_SUPPORT_H
#define VRDN_TESTS_TOOLKIT_PICTURE_SUPPORT_H

// Pictures made on the spot for the image and cartoon tests, and the
// materials that start-up gives the demo images of "auto" folders.

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>

#include <string>
#include <vector>

namespace toolkit_test {

// A texture of one colour and a material "<name>" showing it (the texture
// is "<name>.png"); made once, then handed out.
inline Ogre::MaterialPtr plain_picture(const std::string& name, const Ogre::ColourValue& colour, unsigned width = 4,
                                       unsigned height = 4)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (Ogre::MaterialPtr made = materials.getByName(name))
        return made;
    const std::string& group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    Ogre::Image image(Ogre::PF_A8R8G8B8, width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            image.setColourAt(colour, x, y, 0);
    Ogre::TextureManager::getSingleton().loadImage(name + ".png", group, image);
    Ogre::MaterialPtr material = materials.create(name, group);
    material->getTechnique(0)->getPass(0)->createTextureUnitState(name + ".png");
    material->load();
    return material;
}

// A material "<name>" whose texture unit holds the frames given, each a
// picture of `plain_picture`; no frames give a unit without a texture.
inline Ogre::MaterialPtr framed_material(const std::string& name, const std::vector<std::string>& frames)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (Ogre::MaterialPtr made = materials.getByName(name))
        return made;
    Ogre::MaterialPtr material = materials.create(name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::TextureUnitState* unit = material->getTechnique(0)->getPass(0)->createTextureUnitState();
    std::vector<std::string> textures;
    for (const std::string& frame : frames)
        textures.push_back(frame + ".png");
    if (!textures.empty())
        unit->setAnimatedTextureName(textures, 0);
    material->load();
    return material;
}

// The material of a demo image below an "auto" folder, as start-up makes
// it: "ui/auto/x" shows "ui/auto/x.png".
inline void auto_material(const std::string& material_name)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(material_name))
        return;
    Ogre::MaterialPtr material =
        materials.create(material_name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    pass->createTextureUnitState(material_name + ".png");
    material->load();
}

} // namespace toolkit_test

#endif
