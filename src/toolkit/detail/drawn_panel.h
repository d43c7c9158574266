#ifndef VRDN_TOOLKIT_DETAIL_DRAWN_PANEL_H
#define VRDN_TOOLKIT_DETAIL_DRAWN_PANEL_H

#include "toolkit/owned_clone.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

#include <functional>
#include <string>

namespace Ogre {
class OverlayContainer;
class OverlayElement;
} // namespace Ogre

namespace Toolkit::detail {

// A panel that shows a private clone of a material whose own texture copy
// holds text drawn into it (the faces and text boxes of cards and tiles).
struct drawn_panel {
    Ogre::OverlayElement* panel = nullptr;
    owned_material material;
    owned_texture texture;
};

// Makes a "Panel" named `element_name` in pixel metrics showing the clone
// `clone_name` of `source` with a texture copy of the source's size, lets
// `draw` write into the copy, gives the panel the size and position of
// `like` and adds it to `parent`, where it shows at once. When something
// fails on the way (drawing, say), the clones made so far are removed again,
// no panel is made and the error goes on to the caller.
drawn_panel make_drawn_panel(const std::string& element_name, const std::string& source,
                             const std::string& clone_name, const std::function<void(Ogre::Texture*)>& draw,
                             const Ogre::OverlayElement& like, Ogre::OverlayContainer& parent);

} // namespace Toolkit::detail

#endif
