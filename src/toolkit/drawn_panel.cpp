#include "toolkit/detail/drawn_panel.h"

#include "toolkit/detail/panels.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <tuple>
#include <utility>

namespace Toolkit::detail {

drawn_panel make_drawn_panel(const std::string& element_name, const std::string& source,
                             const std::string& clone_name, const std::function<void(Ogre::Texture*)>& draw,
                             const Ogre::OverlayElement& like, Ogre::OverlayContainer& parent)
{
    drawn_panel made;
    std::pair<unsigned, unsigned> size{0, 0};
    std::tie(made.material, made.texture) = clone_material_and_texture(source, clone_name, size, flip_none);
    draw(made.texture.get());
    // The panel comes once the drawing has worked, and goes to its parent
    // at once, which owns it from then on.
    made.panel = make_element("Panel", element_name);
    parent.addChild(made.panel);
    assign_material(made.panel, made.material->getName());
    made.panel->setDimensions(like.getWidth(), like.getHeight());
    made.panel->setPosition(like.getLeft(), like.getTop());
    return made;
}

} // namespace Toolkit::detail
