/*
 * Places card texts through the one slot table. slot_of finds a text's entry by linear search and
 * throws logic_error when the table has none. draw_card_face draws the title and the cost, then
 * the year only when show_year is set, using the larger permanent slot for perma cards.
 */
#include "toolkit/card_text.h"

#include "layout/engine.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Toolkit {

const card_text_slot& slot_of(card_text text)
{
    const auto found = std::find_if(std::begin(card_text_slots), std::end(card_text_slots),
                                    [text](const card_text_slot& slot) { return slot.text == text; });
    if (found == std::end(card_text_slots))
        throw std::logic_error("Toolkit::slot_of(): a card text without a place");
    return *found;
}

void draw_card_text(Layout::Engine& engine, Ogre::Texture* texture, card_text which, const std::string& text)
{
    const card_text_slot& slot = slot_of(which);
    // Blends the text into the texture rather than clearing it, so successive calls pile onto one
    // face.
    engine.draw_text(text, slot.pixel_size, slot.area, texture, false, false);
}

void draw_card_face(Layout::Engine& engine, Ogre::Texture* texture, const card_face& face)
{
    draw_card_text(engine, texture, card_text::title, face.title);
    draw_card_text(engine, texture, card_text::cost, face.cost);
    if (face.show_year)
        draw_card_text(engine, texture, face.perma_card ? card_text::perma_year : card_text::year, face.year);
}

} // namespace Toolkit
