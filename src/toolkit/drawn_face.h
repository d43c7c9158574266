#ifndef VRDN_TOOLKIT_DRAWN_FACE_H
#define VRDN_TOOLKIT_DRAWN_FACE_H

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
    DrawnFace() = default;
    ~DrawnFace();
    DrawnFace(const DrawnFace&) = delete;
    DrawnFace& operator=(const DrawnFace&) = delete;

    // Takes over a made panel as the face or as the text box.
    void keep_face(const detail::drawn_panel& made);
    void keep_box(const detail::drawn_panel& made);

    Ogre::OverlayElement* text_overlay = nullptr;
    Ogre::OverlayElement* body_text_overlay = nullptr;
    Ogre::MaterialPtr text_material;
    Ogre::TexturePtr text_texture;
    Ogre::MaterialPtr body_material;
    Ogre::TexturePtr body_texture;
};

} // namespace Toolkit

#endif
