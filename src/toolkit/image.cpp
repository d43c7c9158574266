/*
 * Builds the image widget and handles its clicks. The constructor clones the base material,
 * mirrored as asked, and shows the clone. It also connects the widget's pressed, released, entered
 * and left signals to the press and hover handlers. A hue other than 0 adds a second clone with
 * its own texture copy, turned, and shows that instead. The clones are owned members, so replacing
 * the material or destroying the widget drops them through reset_materials.
 */
#include "toolkit/image.h"

#include "toolkit/hue_shift.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <tuple>
#include <utility>

namespace Toolkit {

Image::Image(Manager& manager, std::string name, position_t x, position_t y, double w, double h,
             std::string base_material, double hue, bool hidden, flip_state flip)
    : Widget(manager, name, std::move(x), std::move(y), w, h), flip(flip)
{
    type = "image";
    // The clone's name comes from the base material, so images made from the same base share one
    // clone, as clone_material hands out an existing name unchanged.
    material = clone_material(base_material, clone_material_name(base_material), flip);
    assign_material(container, material->getName());
    pressed_connection = pressed.connect(sigc::bind(sigc::mem_fun(*this, &Image::change_pressed), true));
    released_connection = released.connect(sigc::bind(sigc::mem_fun(*this, &Image::change_pressed), false));
    entered_connection = entered.connect(sigc::bind(sigc::mem_fun(*this, &Image::change_hover), true));
    left_connection = left.connect(sigc::bind(sigc::mem_fun(*this, &Image::change_hover), false));
    // A NaN offset is not 0 either: it gets its copy, left unturned. A
    // failure here leaves no clone behind: they go with their members.
    if (hue != 0.0) {
        std::pair<unsigned, unsigned> size{0, 0};
        // The copy is cloned from the already flipped clone, so flip_none keeps it from being
        // mirrored twice. It is named after the container, and the zero size takes the source
        // texture's.
        std::tie(hue_material, hue_texture) =
            clone_material_and_texture(container->getMaterialName(), container->getName(), size, flip_none);
        shift_hue(hue_texture, hue);
        assign_material(container, hue_material->getName());
    }
    calc_size(false);
    make_hidden(hidden);
}

Image::~Image()
{
    reset_materials();
}

void Image::set_material_name(std::string material_name)
{
    // The hue copy goes too, so after this call the image shows an unshifted material.
    reset_materials();
    material = clone_material(material_name, clone_material_name(material_name), flip);
    assign_material(container, material->getName());
}

std::string Image::get_specification()
{
    // The base written is the material the container shows now, a clone's name rather than the one
    // passed to the constructor.
    return "dulo.create_widget{type='image'\n" + Widget::get_specification() + "base='" +
           container->getMaterialName() + "'\n'}\n";
}

void Image::change_pressed(bool pressed)
{
    if (pressed) {
        is_pressed = true;
        press_stamp = manager.press_count;
        return;
    }
    // With a stamp of 5 the release clicks only if the manager's press count is still 5.
    const bool click = is_pressed && press_stamp == manager.press_count;
    is_pressed = false;
    if (click)
        click_signal.emit();
}

void Image::change_hover(bool hovered)
{
    // Entering with a button held keeps the arming, so a press that wanders out and back still
    // clicks.
    if (hovered && !manager.mouse_down)
        is_pressed = false;
}

void Image::reset_materials()
{
    hue_texture.remove(nullptr);
    hue_material.remove(nullptr);
    material.remove(nullptr);
}

} // namespace Toolkit
