#ifndef VRDN_TOOLKIT_DRAWN_FACE_H
#define VRDN_TOOLKIT_DRAWN_FACE_H

#include "toolkit/owned_clone.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

namespace Ogre {
class OverlayElement;
}

namespace Toolkit {

namespace detail {
struct drawn_panel;
}

// What cards and achievement tiles share: the panel over the face that shows
// a private copy of the blank face with text drawn once into it, and the
// text box that the first hover makes, also drawn into a copy of its own.
// The four clones are removed from the rendering engine with the object;
// the panels belong to the widget's element tree.
class DrawnFace {
public:
    // Takes over a made panel as the face or as the text box.
    void keep_face(detail::drawn_panel&& made);
    void keep_box(detail::drawn_panel&& made);

    Ogre::OverlayElement* text_overlay = nullptr;
    Ogre::OverlayElement* body_text_overlay = nullptr;
    owned_material text_material;
    owned_texture text_texture;
    owned_material body_material;
    owned_texture body_texture;
};

} // namespace Toolkit

#endif
