#ifndef VRDN_TOOLKIT_CARD_TEXT_H
#define VRDN_TOOLKIT_CARD_TEXT_H

#include "layout/area.h"

#include <cstdint>
#include <string>

namespace Ogre {
class Texture;
}

namespace Layout {
class Engine;
}

namespace Toolkit {

// The texts that cards and achievement tiles draw into copies of their face
// and text box textures.
enum class card_text {
    title,       // a card's or a tile's title, on the face
    cost,        // a card's cost, on the face
    year,        // a card's year, on the face
    perma_year,  // the year of a permanent card, drawn larger
    body,        // a card's body text, in its hover box
    description, // a tile's description, in its hover box
};

// Where one text goes: its pixel size and its area in pixels of the texture.
struct card_text_slot {
    card_text text;
    std::uint32_t pixel_size;
    Layout::area_data area;
};

// The one table of text places; the textures must reach every area (the
// face's areas end at x 407 and y 271, the card's text box's at 363 x 518,
// the tile's at 362 x 512).
inline constexpr card_text_slot card_text_slots[] = {
    {card_text::title, 28, {42, 27, 314, 182}},
    {card_text::cost, 28, {92, 143, 168, 128}},
    {card_text::year, 28, {239, 143, 168, 128}},
    {card_text::perma_year, 36, {239, 143, 168, 128}},
    {card_text::body, 26, {35, 198, 328, 320}},
    {card_text::description, 26, {36, 198, 326, 314}},
};

const card_text_slot& slot_of(card_text text);

// Blends the marked-up `text` into the texture at its place, over what the
// texture holds. Errors of the text engine (a font that cannot load) go on
// to the caller.
void draw_card_text(Layout::Engine& engine, Ogre::Texture* texture, card_text which, const std::string& text);

// What a card's face shows: the title, the cost and, when `show_year` is
// set, the year, larger for a permanent card.
struct card_face {
    std::string title;
    std::string cost;
    std::string year;
    bool perma_card = false;
    bool show_year = false;
};

// Draws the face's texts into the texture, title first.
void draw_card_face(Layout::Engine& engine, Ogre::Texture* texture, const card_face& face);

} // namespace Toolkit

#endif
