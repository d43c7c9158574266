#ifndef VRDN_TOOLKIT_IMAGE_H
#define VRDN_TOOLKIT_IMAGE_H

#include "toolkit/flip_state.h"
#include "toolkit/owned_clone.h"
#include "toolkit/widget.h"

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>
#include <sigc++/sigc++.h>

#include <cstdint>
#include <string>

namespace Toolkit {

// A widget that shows its own clone of a material, mirrored as asked, and
// reports clicks. With a hue offset other than 0 it shows a private copy of
// the texture instead, every pixel's hue turned by the offset once at
// construction, or made grey for the offset `grey_offset`.
class Image : public Widget {
public:
    // `w` and `h` are fractions of the screen height; 0 takes the texture's.
    Image(Manager& manager, std::string name, position_t x, position_t y, double w, double h,
          std::string base_material, double hue, bool hidden, flip_state flip);
    ~Image() override;

    // Shows a fresh clone of the material, unshifted, at the present size;
    // the clones shown so far are dropped.
    void set_material_name(std::string material_name) override;
    std::string get_specification() override;

    // A press arms the image and notes the manager's press count; a release
    // clicks when the image is armed by the latest press, then disarms it.
    // Coming under the pointer with no mouse button held disarms it, so that
    // Return clicks only while a press on the image is held.
    void change_pressed(bool pressed);
    // Kinds built on the image add their own hover handling here.
    virtual void change_hover(bool hovered);
    // Drops the texture copy, its material and the clone, in that order.
    void reset_materials();

    flip_state flip;
    // Armed by a press that has not yet ended in a release.
    bool is_pressed = false;
    // The manager's press count at the press that armed the image.
    std::uint32_t press_stamp = 0;
    owned_material material;
    owned_material hue_material;
    owned_texture hue_texture;
    sigc::signal<void> click_signal;
};

} // namespace Toolkit

#endif
