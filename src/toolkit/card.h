#ifndef VRDN_TOOLKIT_CARD_H
#define VRDN_TOOLKIT_CARD_H

#include "toolkit/button.h"
#include "toolkit/drawn_face.h"
#include "toolkit/owned_clone.h"

#include <OGRE/OgreMaterial.h>

#include <cstdint>
#include <string>

namespace Ogre {
class OverlayElement;
}

namespace Toolkit {

// One of the game's cards: a button whose foreground is the blank card face
// with the title, cost and (when asked) year drawn once into a private copy
// of it, the card's picture at left 27, top 205, marks for its attitude and
// for an unlocked card, and a glow for a stalled or paused one. While the
// pointer rests on the card (and text is enabled) the picture and marks give
// way to a box with the body text, drawn on the first such hover. Locking
// and leaving restore the plain face; a size change keeps every element's
// proportion of the card. The face and box panels and their clones are the
// DrawnFace part's.
class Card : public Button, public DrawnFace {
public:
    Card(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h, std::uint32_t id,
         const std::string& base, const std::string& image, const std::string& border, const std::string& cost,
         const std::string& attitude, const std::string& year, bool perma_card, bool show_year, bool stalled,
         bool paused, bool unlocked, const std::string& title, const std::string& text, bool hidden);

    // Both ways the plain face comes back before the button locks or
    // unlocks.
    void lock(bool value) override;
    // Whether hovering brings up the body text box; false hides a shown box.
    void enable_text(bool value) override;
    // Keeps every element's proportion: positive lefts and tops and all
    // widths and heights scale by the new size over the stored pixel size
    // (nothing changes while that is 0).
    void resize(unsigned width, unsigned height, Ogre::OverlayContainer* target) override;
    std::string get_specification() override;
    // The button's hover look, then the body text box on entering (made on
    // the first such hover) or the plain face on leaving.
    void change_hover(bool value) override;

    Ogre::OverlayElement* unlocked_overlay = nullptr;
    Ogre::OverlayElement* attitude_overlay = nullptr;
    owned_material attitude_material;
    owned_material unlocked_material;
    std::string text;
    std::uint32_t id;
    bool text_enabled = true;

private:
    // A mark over the face, named `special`'s name + `suffix`, showing a
    // clone of `material` named for `clone_suffix`.
    Ogre::OverlayElement* add_mark(const std::string& suffix, const std::string& material,
                                   const std::string& clone_suffix, owned_material& clone);
    // Picture and marks shown, body text box hidden.
    void show_face();
};

} // namespace Toolkit

#endif
