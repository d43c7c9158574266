#include "toolkit/detail/drawn_panel.h"

#include "toolkit/manager.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <utility>

namespace Toolkit::detail {

namespace {

// Drops the handle, then removes the resource of its name from the manager,
// in the resource group it lives in (a clone lives in its source's).
template <class Handle>
void remove_from(Ogre::ResourceManager& resources, Handle& handle)
{
    if (!handle)
        return;
    const std::string name = handle->getName();
    const std::string group = handle->getGroup();
    handle.reset();
    resources.remove(name, group);
}

} // namespace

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
            Manager::clone_material_and_texture(source, clone_name, size, flip_none);
        draw(made.texture.get());
        Manager::assign_material(made.panel, made.material->getName());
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

void remove_clone(Ogre::MaterialPtr& material)
{
    remove_from(Ogre::MaterialManager::getSingleton(), material);
}

void remove_clone(Ogre::TexturePtr& texture)
{
    remove_from(Ogre::TextureManager::getSingleton(), texture);
}

} // namespace Toolkit::detail
