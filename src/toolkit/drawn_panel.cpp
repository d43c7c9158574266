#include "toolkit/detail/drawn_panel.h"

#include "toolkit/detail/clones.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <utility>

namespace Toolkit::detail {

drawn_panel make_drawn_panel(const std::string& element_name, const std::string& source,
                             const std::string& clone_name, const std::function<void(Ogre::Texture*)>& draw,
                             const Ogre::OverlayElement& like, Ogre::OverlayContainer& parent)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    drawn_panel made;
    made.panel = overlays.createOverlayElement("Panel", element_name, false);
    try {
        made.panel->setMetricsMode(Ogre::GMM_PIXELS);
        std::pair<unsigned, unsigned> size{0, 0};
        std::tie(made.material, made.texture) =
            clone_material_and_texture(source, clone_name, size, flip_none);
        draw(made.texture.get());
        assign_material(made.panel, made.material->getName());
        made.panel->setDimensions(like.getWidth(), like.getHeight());
        made.panel->setPosition(like.getLeft(), like.getTop());
        parent.addChild(made.panel);
    } catch (...) {
        // Nothing of a half-made panel stays behind in the engine.
        overlays.destroyOverlayElement(made.panel);
        remove_clone(made.material);
        remove_clone(made.texture);
        throw;
    }
    return made;
}

} // namespace Toolkit::detail
