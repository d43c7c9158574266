// The button's caption: drawn centred by the text engine into a texture of
// the button's pixel size, shown on a panel of the foreground.

#include "toolkit/button.h"

#include "toolkit/detail/caption_area.h"
#include "toolkit/detail/panels.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <tuple>
#include <utility>

namespace Toolkit {

void Button::set_text(std::string text, bool half_size)
{
    if (text.empty())
        return;
    reset_materials(false, false, true, false);
    caption = std::move(text);
    draw_caption(half_size ? font_size >> 1 : font_size);
    if (half_size && auto_size)
        calc_size(false);
}

void Button::draw_caption(std::uint32_t pixel_size)
{
    if (!caption_overlay) {
        caption_overlay = detail::make_element("Panel", container->getName() + "/text_overlay");
        detail::place_over(caption_overlay, foreground);
    }
    // A button without a size of its own gets the size of the clear texture.
    std::pair<unsigned, unsigned> size{pixel_width, pixel_height};
    std::tie(caption_material, caption_texture) =
        clone_material_and_texture("ui/auto/clear", clone_material_name("text"), size, flip_none);
    // Measured and drawn: one warning for what the caption lacks.
    const Layout::Engine::SameText one_caption(manager.engine);
    const Layout::area_data measured =
        manager.engine.draw_text(caption, pixel_size, {0, 0, size.first, size.second}, nullptr, true, false);
    manager.engine.draw_text(caption, pixel_size, detail::centred_caption(size.first, size.second, measured),
                             caption_texture.get(), false, false);
    assign_material(caption_overlay, caption_material->getName());
}

} // namespace Toolkit
