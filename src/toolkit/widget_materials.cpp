// The widget's share of the material operations: naming its clones and
// dropping the materials of its sub-elements.

#include "toolkit/widget.h"

#include <OGRE/OgreMaterialManager.h>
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
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const auto& child : target->getChildren()) {
        Ogre::OverlayElement* element = child.second;
        if (materials.resourceExists(element->getMaterialName()))
            materials.remove(element->getMaterialName());
        if (element->isContainer())
            material_cull(static_cast<Ogre::OverlayContainer*>(element));
    }
}

} // namespace Toolkit
