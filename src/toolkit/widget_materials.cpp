// The widget's share of the material operations: naming its clones and
// dropping the materials of its sub-elements.

#include "toolkit/widget.h"

#include "toolkit/detail/clones.h"

#include <OGRE/OgreMath.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <sstream>

namespace Toolkit {

std::string Widget::clone_material_name(const std::string& suffix) const
{
    std::ostringstream text;
    text << "clone/" << container->getName() << "_" << Ogre::Math::UnitRandom() << "_" << suffix;
    return text.str();
}

void Widget::material_cull(Ogre::OverlayContainer* target)
{
    for (const auto& child : target->getChildren()) {
        Ogre::OverlayElement* element = child.second;
        Ogre::MaterialPtr shown = element->getMaterial();
        detail::remove_clone(shown);
        if (element->isContainer())
            material_cull(static_cast<Ogre::OverlayContainer*>(element));
    }
}

} // namespace Toolkit
