#ifndef VRDN_TOOLKIT_DETAIL_FACED_PANEL_H
#define VRDN_TOOLKIT_DETAIL_FACED_PANEL_H

#include <OGRE/Overlay/OgreBorderPanelOverlayElement.h>

#include <string>

namespace Toolkit::detail {

// The foreground of buttons, cards and achievement tiles: a border panel
// whose drawn face (the child named by `face_name`, a copy of the blank
// face with text drawn into it) lies under all its other children, which
// stack as the engine stacks a container's children, by name. By name alone
// the face would lie over a card's picture and over the hover text box.
class FacedPanel : public Ogre::BorderPanelOverlayElement {
public:
    // The element type under which the overlay manager makes it.
    static const Ogre::String type_name;

    explicit FacedPanel(const Ogre::String& name);

    const Ogre::String& getTypeName() const override;
    // A child added while the panel is on a layer takes its place at once:
    // the engine would give it the lowest place among the children until
    // the layer is next restacked.
    void addChild(Ogre::OverlayElement* element) override;
    Ogre::ushort _notifyZOrder(Ogre::ushort z) override;
};

// The name of the drawn face of a foreground.
std::string face_name(const Ogre::OverlayElement& foreground);

// Lets the overlay manager make faced panels; the interface manager calls it.
void register_faced_panels();

} // namespace Toolkit::detail

#endif
