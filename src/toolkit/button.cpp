// The button's structure: its panels and clones, the icon and glow panels,
// the removal of its clones and its debug text.

#include "toolkit/button.h"

#include "core/logging.h"
#include "toolkit/detail/clones.h"
#include "toolkit/detail/faced_panel.h"
#include "toolkit/detail/panels.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <utility>

namespace Toolkit {

namespace {

using detail::make_element;

// The cast relies on every `type` given naming a container element type.
Ogre::OverlayContainer* make_container(const std::string& name, const char* type = "BorderPanel")
{
    return static_cast<Ogre::OverlayContainer*>(make_element(type, name));
}

// The size of the texture that the material shows; a material without one
// gives 0 x 0 and a warning naming the panel that wanted the size.
std::pair<unsigned, unsigned> texture_size(const Ogre::OverlayElement* panel, const std::string& material)
{
    // The TexturePtr tests false when the material shows no texture.
    if (const Ogre::TexturePtr texture = get_texture(material))
        return {texture->getWidth(), texture->getHeight()};
    VRDN_WARNING << "no texture to size " << panel->getName() << " by in material '" << material << "'";
    return {0, 0};
}

} // namespace

// The unnamed string parameter is taken and ignored.
Button::Button(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
               const std::string& base, const std::string&, const std::string& border, const std::string& icon,
               bool no_pressed, bool no_selected_hover, bool hidden, bool auto_size, flip_state flip,
               flip_state flip_icon, std::string text, std::uint32_t font_size, const std::string& sfx,
               bool no_rollover_sfx)
    : Widget(manager, name, std::move(x), std::move(y), w, h),
      no_pressed(no_pressed),
      no_selected_hover(no_selected_hover),
      icon_name(icon),
      auto_size(auto_size),
      flip(flip),
      flip_icon(flip_icon),
      caption(std::move(text)),
      font_size(font_size),
      no_rollover_sfx(no_rollover_sfx)
{
    type = "button";
    sfx_name = sfx;
    resize_children = true;
    // Each connection binds a fixed flag, so press and release both reach change_pressed, with
    // true and false. Entering and leaving reach change_hover the same way.
    pressed_connection = pressed.connect(sigc::bind(sigc::mem_fun(*this, &Button::change_pressed), true));
    released_connection = released.connect(sigc::bind(sigc::mem_fun(*this, &Button::change_pressed), false));
    entered_connection = entered.connect(sigc::bind(sigc::mem_fun(*this, &Button::change_hover), true));
    left_connection = left.connect(sigc::bind(sigc::mem_fun(*this, &Button::change_hover), false));
    // A constructor that fails leaves no clone behind in the engine.
    try {
        build(base, border, hidden);
    } catch (...) {
        // All four flags remove every clone made before the throw.
        reset_materials(true, true, true, true);
        throw;
    }
}

void Button::build(const std::string& base, const std::string& border, bool hidden)
{
    // Without a border family, the state materials come from the base name. Base "b" gives
    // "b_hover", "b_selected" and so on, and the normal state is "b" itself.
    make_states(border.empty() ? base : border, base);

    // Each panel is linked as soon as it exists, so that the element takes
    // it along whatever happens next.
    const std::string element = container->getName();
    background = make_container(element + "/background");
    container->addChild(background);
    borders = make_container(element + "/borders");
    background->addChild(borders);
    // The foreground lays a drawn face, when a card draws one, under the rest.
    foreground = make_container(element + "/foreground", detail::FacedPanel::type_name.c_str());
    container->addChild(foreground);
    special = make_container(element + "/special");
    container->addChild(special);

    // The background shows the normal clone. Its texture's size becomes the button's pixel size,
    // or 0 x 0 with a warning when it has none.
    assign_material(background, normal_material->getName());
    const std::pair<unsigned, unsigned> size = texture_size(background, background->getMaterialName());
    background->setDimensions(Ogre::Real(size.first), Ogre::Real(size.second));
    pixel_width = size.first;
    pixel_height = size.second;

    // The other three panels copy the background's size and place, so all four cover the same
    // area.
    for (Ogre::OverlayContainer* panel : {borders, foreground, special}) {
        panel->setDimensions(Ogre::Real(pixel_width), Ogre::Real(pixel_height));
        panel->setPosition(background->getLeft(), background->getTop());
    }
    // The borders panel shows nothing until a state asks for it.
    assign_material(borders, hover_material->getName());
    borders->hide();

    if (!icon_name.empty())
        make_icon_panel();
    if (!caption.empty())
        draw_caption(font_size);
    if (auto_size)
        calc_size(false);
    make_hidden(hidden);
}

Button::~Button()
{
    background = borders = foreground = special = nullptr;
    glow_panel = icon_panel = caption_overlay = nullptr;
    // Removes every clone the button made, as a failed constructor does.
    reset_materials(true, true, true, true);
}

void Button::make_states(const std::string& family, const std::string& base)
{
    // Example with family "b": no_pressed makes the pressed state reuse "b_selected", and
    // no_selected_hover does the same for the selected hover.
    hover_name = family + "_hover";
    selected_name = family + "_selected";
    pressed_name = no_pressed ? selected_name : family + "_pressed";
    selected_hover_name = no_selected_hover ? selected_name : family + "_selected_hover";
    inactive_name = family + "_inactive";
    normal_name = base;
    // Each state name is paired with the member that receives its clone. Every clone takes the
    // button's flip.
    const std::pair<const std::string*, Ogre::MaterialPtr*> clones[] = {
        {&hover_name, &hover_material},       {&selected_name, &selected_material},
        {&selected_hover_name, &selected_hover_material}, {&pressed_name, &pressed_material},
        {&inactive_name, &inactive_material}, {&normal_name, &normal_material},
    };
    for (const auto& clone : clones)
        *clone.second = clone_of(*clone.first, flip);
}

void Button::make_icon_panel()
{
    // The icon is a child of the foreground, placed at its top-left corner and sized by the icon
    // texture.
    icon_panel = make_element("Panel", foreground->getName() + "/image");
    icon_material = clone_of(icon_name, flip_icon);
    assign_material(icon_panel, icon_material->getName());
    const std::pair<unsigned, unsigned> size = texture_size(icon_panel, icon_material->getName());
    icon_panel->setDimensions(Ogre::Real(size.first), Ogre::Real(size.second));
    icon_panel->setPosition(foreground->getLeft(), foreground->getTop());
    foreground->addChild(icon_panel);
}

void Button::set_material_name(std::string material_name)
{
    // Only the six state clones go; icon, caption and glow clones stay. The one name serves as
    // family and base, so the normal state is the name itself and the hover state is
    // "<name>_hover".
    reset_materials(true, false, false, false);
    make_states(material_name, material_name);
    assign_material(background, normal_material->getName());
    update_material();
}

Ogre::MaterialPtr Button::clone_of(const std::string& material_name, flip_state clone_flip) const
{
    return clone_material(material_name, clone_material_name(material_name), clone_flip);
}

// Returns the icon name, not the base material.
std::string Button::get_material_name()
{
    return icon_name;
}

void Button::set_icon_name(std::string name)
{
    icon_name = std::move(name);
    // An empty name hides an existing icon panel but keeps its clone.
    if (icon_name.empty()) {
        if (icon_panel)
            icon_panel->hide();
        return;
    }
    // The old icon clone is removed before the new one is made.
    reset_materials(false, true, false, false);
    if (!icon_panel) {
        // The first icon needs a new panel, and the widget's size is then recomputed.
        make_icon_panel();
        calc_size(false);
        return;
    }
    icon_material = clone_of(icon_name, flip_icon);
    assign_material(icon_panel, icon_material->getName());
    icon_panel->show();
}

void Button::set_glow_name(std::string name)
{
    glow_name = std::move(name);
    if (glow_name.empty()) {
        if (glow_panel)
            glow_panel->hide();
        return;
    }
    // The old glow clone goes first. The glow takes the button's flip, not flip_icon.
    reset_materials(false, false, false, true);
    glow_material = clone_of(glow_name, flip);
    if (!glow_panel) {
        glow_panel = make_element("Panel", special->getName() + "/glow");
        assign_material(glow_panel, glow_material->getName());
        // place_over sets the glow panel over the special panel, and the size is recomputed once,
        // when the panel is first made.
        detail::place_over(glow_panel, special);
        calc_size(false);
    } else {
        assign_material(glow_panel, glow_material->getName());
    }
    glow_panel->show();
}

std::string Button::get_glow_name()
{
    return glow_name;
}

void Button::reset_materials(bool states, bool icon, bool caption_group, bool glow)
{
    if (states)
        for (Ogre::MaterialPtr* material : {&normal_material, &inactive_material, &selected_material,
                                            &pressed_material, &hover_material, &selected_hover_material})
            detail::remove_clone(*material, __func__);
    if (icon)
        detail::remove_clone(icon_material, __func__);
    if (caption_group) {
        detail::remove_clone(caption_material, __func__);
        detail::remove_clone(caption_texture, __func__);
    }
    if (glow)
        detail::remove_clone(glow_material, __func__);
}

std::string Button::get_specification()
{
    std::string text = "dulo.create_widget{type='button'\n" + Widget::get_specification();
    text += "base='" + container->getMaterialName() + "'\n";
    text += "icon='" + icon_name + "'\n";
    // Both branches close the table. Only a button with a caption panel writes a text field.
    if (caption_overlay)
        text += "text='" + caption_overlay->getCaption() + "'}\n";
    else
        text += "'}\n";
    return text;
}

} // namespace Toolkit
