/*
 * Keeps the manager's overlay layers and finds widgets in them. Each z has one overlay, made on
 * first use by layer() with a panel covering the whole target, and is kept in a map ordered by z.
 * add puts a widget's container on its layer, while remove and destroy_element tear element trees
 * down through the engine's overlay manager. Lookups walk the map from the highest z down, so the
 * topmost visible layer wins.
 */
#include "toolkit/manager.h"

#include "core/logging.h"
#include "os/paths.h"
#include "toolkit/detail/faced_panel.h"
#include "toolkit/detail/lookups.h"
#include "toolkit/widget.h"

#include <OGRE/OgrePixelFormat.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <stdexcept>

namespace Toolkit {

Manager::Manager(Ogre::RenderTarget& render_target, const std::string& name, sigc::signal<void>& frame_signal,
                 unsigned, unsigned)
    : render_target(render_target),
      name(name),
      frame_signal(frame_signal),
      engine(os::paths::pkgdatadir() / "ogre" / "common" / "100_fonts" / "fonts")
{
    // The textures the toolkit makes carry no mipmaps.
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(0);
    detail::register_faced_panels();
}

Manager::~Manager()
{
    // The tooltip is a widget on a layer: it goes before the layers do.
    kill_tooltip(true);
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    for (const auto& entry : layers) {
        Ogre::Overlay* overlay = entry.second;
        // Only the descendants of each top-level container are destroyed here; the containers
        // themselves stay.
        const Ogre::Overlay::OverlayContainerList elements = overlay->get2DElements();
        for (Ogre::OverlayContainer* element : elements)
            destroy_element(element);
        // The layer's panel is the manager's own: it goes with the layer, so
        // a manager of the same name can be made again.
        const std::string layer_name = overlay->getName();
        overlays.destroy(overlay);
        // The panel has the layer's name (see layer()), so it can still be found by that name once
        // the overlay is gone.
        if (overlays.hasOverlayElement(layer_name))
            overlays.destroyOverlayElement(layer_name);
    }
    layers.clear();
}

Ogre::Overlay* Manager::layer(unsigned z)
{
    const auto found = layers.find(z);
    if (found != layers.end())
        return found->second;
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // For a manager named "tk", z 3 gives the overlay and its panel the name "tk/3".
    const std::string layer_name = name + "/" + std::to_string(z);
    Ogre::Overlay* overlay = overlays.create(layer_name);
    // add rejects any z above 640 first, so the values it passes fit the engine's ushort order.
    overlay->setZOrder(static_cast<Ogre::ushort>(z));
    auto* panel = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", layer_name));
    panel->setMetricsMode(Ogre::GMM_PIXELS);
    panel->setPosition(0, 0);
    // The panel is sized to the target as it is when the layer is made.
    panel->setDimensions(Ogre::Real(render_target.getWidth()), Ogre::Real(render_target.getHeight()));
    overlay->add2D(panel);
    layers[z] = overlay;
    return overlay;
}

void Manager::add(Widget* widget, unsigned z)
{
    // Both checks run before anything is changed.
    if (!widget)
        throw std::runtime_error("Toolkit::Manager::add(): Widget pointer is NULL!");
    if (z > max_z)
        throw std::runtime_error("Toolkit::Manager::add(): z is not allowed to be higher than 640!");
    Ogre::Overlay* overlay = layer(z);
    overlay->add2D(widget->container);
    widget->layer = overlay;
    // Adding shows the layer even after set_visible(false) hid it.
    overlay->show();
    widget->calc_pos(false);
    ++widget_count;
}

void Manager::remove(Widget* widget)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    try {
        // Children go first; then the container is taken off its layer and destroyed. An unknown
        // element's exception skips the rest, but removed is still emitted.
        widget->container->hide();
        destroy_element(widget->container);
        if (!widget->layer)
            VRDN_WARNING << "widget missing overlay";
        else
            widget->layer->remove2D(widget->container);
        // The name is saved so the element can be looked for after it is destroyed.
        const std::string element_name = widget->container->getName();
        overlays.destroyOverlayElement(widget->container);
        if (overlays.hasOverlayElement(element_name))
            VRDN_WARNING << "oe is still alive!:" << element_name;
    } catch (const Ogre::ItemIdentityException&) {
    }
    widget->removed.emit();
    // A widget that never reached a layer was never counted.
    if (widget->layer)
        --widget_count;
}

void Manager::destroy_element(Ogre::OverlayContainer* container)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    const Ogre::OverlayContainer::ChildMap& children = container->getChildren();
    // The iterator moves on before the child is destroyed, so the loop never steps from an entry
    // that destroying may take out of the map.
    for (auto child = children.begin(); child != children.end();) {
        Ogre::OverlayElement* element = (child++)->second;
        // Depth first: a child container's own children go before it.
        if (element->isContainer())
            destroy_element(static_cast<Ogre::OverlayContainer*>(element));
        const std::string element_name = element->getName();
        overlays.destroyOverlayElement(element);
        if (overlays.hasOverlayElement(element_name))
            VRDN_WARNING << "sub-oe is still alive!:" << element_name;
    }
}

Widget* Manager::get_widget(const std::string& element_name)
{
    for (auto entry = layers.rbegin(); entry != layers.rend(); ++entry) {
        Ogre::Overlay* overlay = entry->second;
        if (!overlay->isVisible())
            continue;
        // Only the top-level containers of each layer are compared, not nested elements.
        for (Ogre::OverlayContainer* element : overlay->get2DElements()) {
            if (element->getName() != element_name)
                continue;
            if (Widget* widget = detail::widget_of(element))
                return widget;
            // A matching element with no widget ends the search on this layer, and the next lower
            // layer is tried.
            break;
        }
    }
    return nullptr;
}

Widget* Manager::widget_named(const std::string& element_name)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // getOverlayElement throws for an unknown name, so the name is checked first.
    if (!overlays.hasOverlayElement(element_name))
        return nullptr;
    return detail::widget_of(overlays.getOverlayElement(element_name));
}

std::vector<std::string> Manager::get_widget_names() const
{
    std::vector<std::string> names;
    // With layers 0 and 640 made by a manager named "tk", this gives "tk/0" and "tk/640".
    for (const auto& entry : layers)
        names.push_back(entry.second->getName());
    return names;
}

std::string Manager::root_name()
{
    // Makes layer 0, with its panel, if nothing has yet.
    return layer(0)->getName();
}

void Manager::set_visible(bool visible)
{
    for (auto entry = layers.rbegin(); entry != layers.rend(); ++entry) {
        if (visible)
            entry->second->show();
        else
            entry->second->hide();
    }
}

void Manager::get_render_target_metrics(unsigned& width, unsigned& height, unsigned& depth) const
{
    // The depth is the bits of the target's own pixel format: the engine's
    // GL window leaves the depth that it would report unset.
    width = render_target.getWidth();
    height = render_target.getHeight();
    depth = unsigned(Ogre::PixelUtil::getNumElemBits(render_target.suggestPixelFormat()));
}

} // namespace Toolkit
