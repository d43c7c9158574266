#ifndef VRDN_TOOLKIT_TEXT_AREA_H
#define VRDN_TOOLKIT_TEXT_AREA_H

#include "toolkit/owned_clone.h"
#include "toolkit/widget.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

#include <string>

namespace Toolkit {

// A block of marked-up text that never changes: laid out and drawn once, at
// construction, into a private texture copy of a box material's clone; the
// element takes the size the text needs (one texel per reference pixel,
// shown scaled with the render-target height). Never picked by the pointer.
class TextArea : public Widget {
public:
    // `w` and `h` bound the layout (fractions of the render-target height);
    // the text is drawn at `font_size` pixels over a clone of `material`.
    // Throws what the text engine or the rendering engine throws, leaving no
    // element and no clone behind.
    TextArea(Manager& manager, const std::string& name, const position_t& x, const position_t& y, double w,
             double h, const std::string& text, unsigned font_size, const std::string& material, bool no_wrap,
             bool hidden);
    // Removes the clones from the rendering engine; one that survives is
    // reported, never thrown.
    ~TextArea() override;

    std::string get_specification() override;

    std::string base_material;
    std::string text;
    owned_material material;
    owned_texture texture;
};

} // namespace Toolkit

#endif
