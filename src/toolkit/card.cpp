/*
 * Builds a card as a button with a drawn face: the constructor fixes the button's options, places
 * the picture, draws title, cost and year into a private face panel, then adds the attitude and
 * unlocked marks and the glow. Hovering swaps the picture and marks for a body text box that is
 * drawn once and then only shown or hidden. show_face is the single way back to the plain face and
 * is used by leaving, locking and construction. The mark clones belong to the card and are
 * released in its destructor or when construction fails.
 */
#include "toolkit/card.h"

#include "core/logging.h"
#include "toolkit/card_text.h"
#include "toolkit/detail/clones.h"
#include "toolkit/detail/drawn_panel.h"
#include "toolkit/detail/faced_panel.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

namespace Toolkit {

namespace {

// One name serves three roles: the foreground argument passed to the button, the foreground's own
// material, and the source copied for the drawn face.
const char* const blank_face = "card/auto/card_blank";

} // namespace

// The button gets no_pressed and no_selected_hover set, no auto size, no caption and no sound; the
// image becomes the button's icon, so icon_panel exists only for a non-empty image.
Card::Card(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
           std::uint32_t id, const std::string& base, const std::string& image, const std::string& border,
           const std::string& cost, const std::string& attitude, const std::string& year, bool perma_card,
           bool show_year, bool stalled, bool paused, bool unlocked, const std::string& title,
           const std::string& text, bool hidden)
    : Button(manager, name, std::move(x), std::move(y), w, h, base, blank_face, border, image, true, true, hidden,
             false, flip_none, flip_none, "", 12, "", false),
      text(text),
      id(id)
{
    type = "card";
    if (icon_panel) {
        // The picture is placed in pixels, at left 27 and top 205, inside the foreground.
        icon_panel->setMetricsMode(Ogre::GMM_PIXELS);
        icon_panel->setPosition(27, 205);
    } else {
        VRDN_WARNING << "Card::Card() no image!";
    }
    assign_material(foreground, blank_face);
    const card_face face{title, cost, year, perma_card, show_year};
    keep_face(detail::make_drawn_panel(
        detail::face_name(*foreground), blank_face, clone_material_name("text_overlay"),
        [this, &face](Ogre::Texture* texture) { draw_card_face(this->manager.engine, texture, face); },
        *foreground, *foreground));
    // If anything throws after the marks exist, Card's destructor does not run for the half-built
    // object, so the mark clones are released here before the exception goes on.
    try {
        if (!attitude.empty())
            attitude_overlay = add_mark("/attitude", attitude, attitude, attitude_material);
        if (unlocked)
            unlocked_overlay = add_mark("/unlocked", "card/auto/unlocked", "unlocked", unlocked_material);
        if (stalled)
            set_glow_name("card/auto/stalled");
        // Paused is applied after stalled, so when both are set the frozen glow is asked for last.
        if (paused)
            set_glow_name("card/auto/frozen");
        calc_size(false);
        // Hiding comes last, after the size is computed, as in the button.
        make_hidden(hidden);
    } catch (...) {
        release_marks();
        throw;
    }
}

Card::~Card()
{
    release_marks();
}

Ogre::OverlayElement* Card::add_mark(const std::string& suffix, const std::string& material,
                                     const std::string& clone_suffix, Ogre::MaterialPtr& clone)
{
    // Each mark covers the special layer's whole area in pixels, so a mark's material is drawn
    // over the full face.
    Ogre::OverlayElement* mark =
        Ogre::OverlayManager::getSingleton().createOverlayElement("Panel", special->getName() + suffix, false);
    special->addChild(mark);
    clone = clone_material(material, clone_material_name(clone_suffix), flip_none);
    assign_material(mark, clone->getName());
    mark->setMetricsMode(Ogre::GMM_PIXELS);
    mark->setDimensions(special->getWidth(), special->getHeight());
    mark->setPosition(special->getLeft(), special->getTop());
    return mark;
}

void Card::release_marks()
{
    detail::remove_clone(attitude_material);
    detail::remove_clone(unlocked_material);
}

// Undoes what a hover with text shows: picture and special layer back, body box hidden.
void Card::show_face()
{
    if (icon_panel)
        icon_panel->show();
    special->show();
    if (body_text_overlay)
        body_text_overlay->hide();
}

void Card::change_hover(bool value)
{
    Button::change_hover(value);
    // Leaving always restores the face, even when text is disabled or no box was ever made.
    if (!value) {
        show_face();
        return;
    }
    // With text disabled, a hover changes only the button's border look.
    if (!text_enabled)
        return;
    if (body_text_overlay) {
        body_text_overlay->show();
    } else {
        // The box's clones carry the element name as well as the id: the
        // same card may show in two places at once.
        keep_box(detail::make_drawn_panel(
            foreground->getName() + "/body_text_overlay", "card/auto/textbox",
            "card/clone/Card_Overlay_" + std::to_string(id) + "_text/" + container->getName(),
            [this](Ogre::Texture* texture) { draw_card_text(manager.engine, texture, card_text::body, text); },
            *borders, *foreground));
    }
    // Only once the box is there: a box that could not be drawn leaves the
    // plain face.
    if (icon_panel)
        icon_panel->hide();
    special->hide();
}

void Card::enable_text(bool value)
{
    text_enabled = value;
    if (!value && body_text_overlay)
        body_text_overlay->hide();
}

void Card::lock(bool value)
{
    show_face();
    Button::lock(value);
}

void Card::resize(unsigned width, unsigned height, Ogre::OverlayContainer* target)
{
    // No size to scale from: the elements stay as they are.
    if (pixel_width == 0 || pixel_height == 0)
        return;
    // Ratios against the stored pixel size: from 200 to 300 wide, sx is 1.5 and a left of 27
    // becomes 40.5; lefts and tops of 0 or less stay put.
    const double sx = double(width) / pixel_width;
    const double sy = double(height) / pixel_height;
    for (const auto& child : target->getChildren()) {
        Ogre::OverlayElement* element = child.second;
        if (element->getLeft() > 0)
            element->setLeft(Ogre::Real(element->getLeft() * sx));
        if (element->getTop() > 0)
            element->setTop(Ogre::Real(element->getTop() * sy));
        element->setWidth(Ogre::Real(element->getWidth() * sx));
        element->setHeight(Ogre::Real(element->getHeight() * sy));
        // Nested containers are scaled by the same ratios, so every level keeps its proportion of
        // the card.
        if (element->isContainer())
            resize(width, height, static_cast<Ogre::OverlayContainer*>(element));
    }
}

std::string Card::get_specification()
{
    // Wraps the widget's own specification in a create_widget call of type card.
    return "dulo.create_widget{type='card'\n" + Widget::get_specification() + "'}\n";
}

} // namespace Toolkit
