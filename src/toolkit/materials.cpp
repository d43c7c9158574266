// The material and texture operations of the widgets: flips, clones, texture
// copies and assignment, with "ui/Damaged" standing in for what is missing.

#include "toolkit/materials.h"

#include "core/logging.h"
#include "toolkit/bounds.h"
#include "toolkit/detail/lookups.h"

#include <OGRE/OgreException.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayElement.h>

#include <stdexcept>

namespace Toolkit {

namespace {

// Sets the texture scale of the material's first texture unit for the flip
// state; a material without one is left alone, with a warning when it should
// have been flipped.
void apply_flip(const Ogre::MaterialPtr& material, flip_state flip)
{
    if (flip == flip_none)
        return;
    Ogre::TextureUnitState* unit = detail::first_unit(material);
    if (!unit) {
        VRDN_WARNING << "no texture unit to flip in " << material->getName();
        return;
    }
    unit->setTextureScale(flip == flip_vertical ? 1.0f : -1.0f, flip == flip_horizontal ? 1.0f : -1.0f);
}

// The first texture unit of the material, made (with its technique and pass)
// where the material lacks it.
Ogre::TextureUnitState* make_first_unit(const Ogre::MaterialPtr& material)
{
    Ogre::Technique* technique =
        material->getNumTechniques() ? material->getTechnique(0) : material->createTechnique();
    Ogre::Pass* pass = technique->getNumPasses() ? technique->getPass(0) : technique->createPass();
    return pass->getNumTextureUnitStates() ? pass->getTextureUnitState(0) : pass->createTextureUnitState();
}

// A clone is shown at once, but it copies the background-loading flag of a
// source that start-up loads in the background, and the engine ignores a
// plain load of such a resource: the clone loads as any material does when
// it is shown, and its textures are loaded now where they are still waiting.
// A texture that cannot be loaded leaves its layer blank, as the engine's
// own loading does.
void make_loadable_now(const Ogre::MaterialPtr& clone)
{
    clone->setBackgroundLoaded(false);
    for (const Ogre::Technique* technique : clone->getTechniques())
        for (const Ogre::Pass* pass : technique->getPasses())
            for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                for (unsigned frame = 0; frame < unit->getNumFrames(); ++frame) {
                    const Ogre::TexturePtr& texture = unit->_getTexturePtr(frame);
                    if (!texture || texture->isLoaded())
                        continue;
                    try {
                        texture->escalateLoading();
                    } catch (const Ogre::Exception& e) {
                        VRDN_WARNING << "texture " << texture->getName() << " of " << clone->getName()
                                     << " cannot be loaded: " << e.getDescription();
                    }
                }
}

} // namespace

Ogre::TexturePtr get_texture(const std::string& material_name)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr material = materials.getByName(material_name);
    if (!material)
        material = materials.getByName(detail::damaged_material);
    const Ogre::TextureUnitState* unit = detail::first_unit(material);
    if (!unit)
        return Ogre::TexturePtr();
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(unit->getTextureName());
    // Images load in the background after start-up, and the engine ignores a
    // plain load of such a texture: pull its loading forward instead.
    if (texture && !texture->isLoaded())
        texture->escalateLoading();
    return texture;
}

flip_state convert_to_flipstate(unsigned value)
{
    switch (value) {
    case flip_horizontal:
    case flip_vertical:
    case flip_both:
        return static_cast<flip_state>(value);
    default:
        return flip_none;
    }
}

void assign_material(Ogre::OverlayElement* element, const std::string& material_name)
{
    try {
        element->setMaterialName(material_name);
    } catch (const Ogre::ItemIdentityException& e) {
        VRDN_WARNING << "Manager::assign_material() caught: " << logging::error_text(e.getFullDescription());
        element->setMaterialName(detail::damaged_material);
    }
}

Ogre::MaterialPtr flip_material(const std::string& material_name, flip_state flip)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(material_name);
    if (!material)
        throw std::runtime_error("Manager::flip_material(): no material named " +
                                 logging::bounded(material_name));
    apply_flip(material, flip);
    return material;
}

Ogre::MaterialPtr clone_material(const std::string& source, const std::string& new_name, flip_state flip)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr original = materials.getByName(source);
    if (!original) {
        VRDN_WARNING << "Manager::clone_material() original does not exist! :" << logging::excerpt(source);
        original = materials.getByName(detail::damaged_material);
        if (!original)
            throw std::runtime_error(std::string("Manager::clone_material(): no material named ") +
                                     detail::damaged_material);
    }
    if (Ogre::MaterialPtr existing = materials.getByName(new_name))
        return existing;
    Ogre::MaterialPtr clone = original->clone(new_name);
    make_loadable_now(clone);
    apply_flip(clone, flip);
    return clone;
}

std::pair<Ogre::MaterialPtr, Ogre::TexturePtr> clone_material_and_texture(
    const std::string& source, const std::string& new_name, std::pair<unsigned, unsigned>& size, flip_state flip)
{
    Ogre::MaterialPtr clone = clone_material(source, new_name, flip);
    Ogre::TexturePtr original = get_texture(clone->getName());
    if (!original) {
        VRDN_WARNING << "no texture in material " << clone->getName() << ", copying the texture of "
                     << detail::damaged_material;
        original = get_texture(detail::damaged_material);
        if (!original)
            throw std::runtime_error(std::string("Manager::clone_material_and_texture(): no texture in ") +
                                     detail::damaged_material);
    }
    if (size.first == 0)
        size.first = original->getWidth();
    if (size.second == 0)
        size.second = original->getHeight();
    size = {texture_side(size.first), texture_side(size.second)};
    // Static and readable rather than write-only: widgets read their copies
    // back when they draw into them, which a write-only texture cannot do on GL.
    Ogre::TexturePtr copy = Ogre::TextureManager::getSingleton().createManual(
        new_name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, size.first,
        size.second, 0, Ogre::PF_A8R8G8B8, Ogre::TU_STATIC);
    copy->getBuffer()->blit(original->getBuffer());
    make_first_unit(clone)->setTexture(copy);
    return {clone, copy};
}

} // namespace Toolkit
