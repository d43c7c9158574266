/*
 * Walks to the first texture unit through the first technique and pass, checking each count before
 * indexing, so any missing level yields null.
 */
#include "toolkit/detail/first_unit.h"

#include <OGRE/OgreTechnique.h>

namespace Toolkit::detail {

Ogre::TextureUnitState* first_unit(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0)
        return nullptr;
    Ogre::Technique* technique = material->getTechnique(0);
    if (technique->getNumPasses() == 0)
        return nullptr;
    Ogre::Pass* pass = technique->getPass(0);
    return pass->getNumTextureUnitStates() == 0 ? nullptr : pass->getTextureUnitState(0);
}

} // namespace Toolkit::detail
