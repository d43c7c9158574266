/*
 * Builds an achievement tile on an Image by adding a FacedPanel foreground to the image's
 * container. The foreground gets the blank card material and is sized in pixels from that
 * material's texture. The title is drawn into a clone of the blank face through make_drawn_panel,
 * and keep_face holds the result. The description box is made the same way on the first hover and
 * held by keep_box. Both draw callbacks capture `this` and read the title or description when they
 * draw.
 */
#include "toolkit/achievement_tile.h"

#include "core/logging.h"
#include "toolkit/card_text.h"
#include "toolkit/detail/drawn_panel.h"
#include "toolkit/detail/faced_panel.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <iostream>

namespace Toolkit {

namespace {

const char* const blank_face = "card/auto/Card_Blank";

} // namespace

Achievement::Achievement(Manager& manager, std::string name, position_t x, position_t y, double w, double h,
                         std::string base, std::string title, std::string description, double hue, bool hidden,
                         flip_state flip)
    : Image(manager, std::move(name), std::move(x), std::move(y), w, h, std::move(base), hue, hidden, flip),
      title(std::move(title)),
      description(std::move(description))
{
    type = "achievement";
    resize_children = true;
    foreground = static_cast<Ogre::OverlayContainer*>(Ogre::OverlayManager::getSingleton().createOverlayElement(
        detail::FacedPanel::type_name, container->getName() + "/foreground", false));
    container->addChild(foreground);
    assign_material(foreground, blank_face);
    // A material without a texture gives a null face; the foreground's size and the pixel size are
    // then left as they were.
    const Ogre::TexturePtr face = get_texture(foreground->getMaterialName());
    foreground->setMetricsMode(Ogre::GMM_PIXELS);
    if (face) {
        foreground->setDimensions(Ogre::Real(face->getWidth()), Ogre::Real(face->getHeight()));
        pixel_width = face->getWidth();
        pixel_height = face->getHeight();
    }
    keep_face(detail::make_drawn_panel(
        detail::face_name(*foreground), blank_face, clone_name("Title"),
        [this](Ogre::Texture* texture) {
            draw_card_text(this->manager.engine, texture, card_text::title, this->title);
        },
        *foreground, *foreground));
    // The image part took its size from its own material; a tile made
    // without a size has the face's.
    vw = w;
    vh = h;
    calc_size(false);
}

Achievement::~Achievement() = default;

std::string Achievement::clone_name(const char* kind) const
{
    // For example, kind "Title", title "First" and container "a" give
    // "card/clone/Card_Overlay_TitleFirst/a".
    return std::string("card/clone/Card_Overlay_") + kind + title + "/" + container->getName();
}

void Achievement::change_hover(bool value)
{
    Image::change_hover(value);
    // Before the first hover there is no box, so leaving hides nothing.
    if (!value) {
        if (body_text_overlay)
            body_text_overlay->hide();
        return;
    }
    // A box made on an earlier hover is only shown again.
    if (body_text_overlay) {
        body_text_overlay->show();
        return;
    }
    // The first entry makes the box over the foreground, named after it, drawing the description
    // into a clone of "card/auto/textbox".
    keep_box(detail::make_drawn_panel(
        foreground->getName() + "/body_text_overlay", "card/auto/textbox", clone_name("Body"),
        [this](Ogre::Texture* texture) { draw_card_text(manager.engine, texture, card_text::description, description); },
        *foreground, *foreground));
    // The title and description come from a script.
    logging::write_line(std::cerr, logging::line() << "Displaying text box overlay at : x:" << foreground->getLeft()
                                                   << " y:" << foreground->getTop() << " w:" << foreground->getWidth()
                                                   << " h:" << foreground->getHeight() << " title:" << title
                                                   << " desc:" << description);
}

std::string Achievement::get_specification()
{
    // Image::get_specification supplies the middle lines; title, description and the container's
    // current material follow, each as a quoted field on its own line.
    return "dulo.create_widget{type='achievement'\n" + Image::get_specification() + "title='" + title +
           "'\ndescription='" + description + "'\nbase='" + container->getMaterialName() + "'\n'}\n";
}

} // namespace Toolkit
