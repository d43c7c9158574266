#ifndef VRDN_TOOLKIT_ACHIEVEMENT_TILE_H
#define VRDN_TOOLKIT_ACHIEVEMENT_TILE_H

#include "toolkit/drawn_face.h"
#include "toolkit/image.h"

#include <string>

namespace Ogre {
class OverlayContainer;
}

namespace Toolkit {

// One achievement as a tile: an image covered by its own blank face with
// the title drawn once into a private copy of it. While the pointer rests on
// the tile a box with the description lies over the face, drawn on the first
// hover. The face, title and box always cover the whole tile. The face and
// box panels and their clones are the DrawnFace part's.
class Achievement : public Image, public DrawnFace {
public:
    // `w` and `h` 0 give the tile the face's size.
    Achievement(Manager& manager, std::string name, position_t x, position_t y, double w, double h, std::string base,
                std::string title, std::string description, double hue, bool hidden, flip_state flip);
    ~Achievement() override;

    // The image's hover handling, then shows the description box (made and drawn on the first call, which
    // writes one line about it to standard error) or hides it.
    void change_hover(bool value) override;
    std::string get_specification() override;

    Ogre::OverlayContainer* foreground = nullptr;
    std::string title;
    std::string description;

private:
    // The name of one of the tile's clones: the title and, since two tiles
    // may share a title, the element's name.
    std::string clone_name(const char* kind) const;
};

} // namespace Toolkit

#endif
