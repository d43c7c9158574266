#ifndef VRDN_TOOLKIT_DETAIL_PANELS_H
#define VRDN_TOOLKIT_DETAIL_PANELS_H

#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <string>

namespace Toolkit::detail {

// A new overlay element of the engine's type ("Panel", "BorderPanel"), in
// pixel metrics.
inline Ogre::OverlayElement* make_element(const char* type, const std::string& name)
{
    Ogre::OverlayElement* element = Ogre::OverlayManager::getSingleton().createOverlayElement(type, name);
    element->setMetricsMode(Ogre::GMM_PIXELS);
    return element;
}

// Puts the element at the top-left corner of `over`, as large as `over`, as
// its child.
inline void place_over(Ogre::OverlayElement* element, Ogre::OverlayContainer* over)
{
    element->setDimensions(over->getWidth(), over->getHeight());
    element->setPosition(over->getLeft(), over->getTop());
    over->addChild(element);
}

} // namespace Toolkit::detail

#endif
