#include "toolkit/text_area.h"

#include "toolkit/bounds.h"
#include "toolkit/detail/lookups.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <cstdint>
#include <utility>

namespace Toolkit {

TextArea::TextArea(Manager& manager, const std::string& name, const position_t& x, const position_t& y, double w,
                   double h, const std::string& text, unsigned font_size, const std::string& material, bool no_wrap,
                   bool hidden)
    : Widget(manager, name, x, y, w, h), base_material(material), text(text)
{
    type = "textarea";
    // A constructor that fails leaves no clone behind: they go with their
    // members.
    unsigned width = 0, height = 0, depth = 0;
    manager.get_render_target_metrics(width, height, depth);
    const Layout::area_data box{0, 0, reference_pixels(w), reference_pixels(h)};
    // Measured and drawn: one warning for what the text lacks.
    const Layout::Engine::SameText one_text(manager.engine);
    // A text larger than a texture can be is cut to what one holds.
    const Layout::area_data measured =
        texture_area(manager.engine.draw_text(text, font_size, box, nullptr, true, no_wrap));
    std::pair<unsigned, unsigned> size{measured.width, measured.height};
    std::tie(this->material, texture) =
        clone_material_and_texture(base_material, container->getName(), size, flip_none);
    manager.engine.draw_text(text, font_size, measured, texture.get(), false, no_wrap);
    assign_material(container, this->material->getName());

    const float scale = float(height) / float(Manager::magic_height);
    const float pixel_w = float(measured.width) * scale;
    const float pixel_h = float(measured.height) * scale;
    container->setDimensions(pixel_w, pixel_h);
    vw = double(pixel_w / float(height));
    vh = double(pixel_h / float(height));
    // The measured size is the authority: an empty text stays zero wide
    // instead of taking the width of the texture copy.
    pixel_width = static_cast<std::uint32_t>(pixel_w);
    pixel_height = static_cast<std::uint32_t>(pixel_h);
    calc_size(false);
    make_hidden(hidden);
}

TextArea::~TextArea()
{
    // The texture copy leaves the clone's texture unit first.
    if (material)
        if (Ogre::TextureUnitState* unit = detail::first_unit(material))
            unit->setBlank();
    material.remove(__func__);
    texture.remove(__func__);
}

std::string TextArea::get_specification()
{
    return "dulo.create_widget{type='text'\n" + Widget::get_specification() + "text='" + text + "'\n'}\n";
}

} // namespace Toolkit
