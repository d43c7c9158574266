#include "toolkit/detail/faced_panel.h"

#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayElementFactory.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

namespace Toolkit::detail {

namespace {

class FacedPanelFactory : public Ogre::OverlayElementFactory {
public:
    Ogre::OverlayElement* createOverlayElement(const Ogre::String& name) override { return new FacedPanel(name); }
    const Ogre::String& getTypeName() const override { return FacedPanel::type_name; }
};

} // namespace

const Ogre::String FacedPanel::type_name = "FacedPanel";

FacedPanel::FacedPanel(const Ogre::String& name) : BorderPanelOverlayElement(name) {}

const Ogre::String& FacedPanel::getTypeName() const
{
    return type_name;
}

void FacedPanel::addChild(Ogre::OverlayElement* element)
{
    BorderPanelOverlayElement::addChild(element);
    // Setting the layer's z order again restacks all its elements.
    if (mOverlay)
        mOverlay->setZOrder(mOverlay->getZOrder());
}

Ogre::ushort FacedPanel::_notifyZOrder(Ogre::ushort z)
{
    // The panel itself, its face, then the other children by name; each
    // element takes the next z order.
    z = OverlayElement::_notifyZOrder(z);
    const auto face = mChildren.find(face_name(*this));
    if (face != mChildren.end())
        z = face->second->_notifyZOrder(z);
    for (auto child = mChildren.begin(); child != mChildren.end(); ++child)
        if (child != face)
            z = child->second->_notifyZOrder(z);
    return z;
}

std::string face_name(const Ogre::OverlayElement& foreground)
{
    return foreground.getName() + "/text_overlay";
}

void register_faced_panels()
{
    // The overlay manager deletes its factories with itself.
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    if (!overlays.getOverlayElementFactoryMap().count(FacedPanel::type_name))
        overlays.addOverlayElementFactory(new FacedPanelFactory);
}

} // namespace Toolkit::detail
