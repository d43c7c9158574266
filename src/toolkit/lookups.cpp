/*
 * Walks engine structures for the toolkit: the first texture unit of a material, and the widget
 * that owns an overlay element.
 */
#include "toolkit/detail/lookups.h"

#include <OGRE/OgreTechnique.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

namespace Toolkit::detail {

Ogre::TextureUnitState* first_unit(const Ogre::MaterialPtr& material)
{
    // Each level may be empty, and each gives null rather than indexing past the end.
    if (!material || material->getNumTechniques() == 0)
        return nullptr;
    Ogre::Technique* technique = material->getTechnique(0);
    if (technique->getNumPasses() == 0)
        return nullptr;
    Ogre::Pass* pass = technique->getPass(0);
    return pass->getNumTextureUnitStates() == 0 ? nullptr : pass->getTextureUnitState(0);
}

Widget* widget_of(Ogre::OverlayElement* element)
{
    // The nearest element, itself or an ancestor, that carries a user value decides. That value
    // must hold a Widget*, or any_cast throws.
    for (; element; element = element->getParent()) {
        const Ogre::Any& value = element->getUserObjectBindings().getUserAny();
        if (value.has_value())
            return Ogre::any_cast<Widget*>(value);
    }
    return nullptr;
}

} // namespace Toolkit::detail
