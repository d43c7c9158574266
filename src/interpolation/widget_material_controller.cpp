/*
 * Fades a widget by giving each container a shared clone of its material and writing alpha into
 * the clone's pass-0 texture units every step. Removal of the widget drops the clones without
 * restoring; losing sight of it or finishing hands materials back through restore, after which
 * finalise hides or shows the element and may play its sound.
 */
#include "interpolation/widget_material_controller.h"

#include "toolkit/manager.h"
#include "toolkit/materials.h"
#include "toolkit/sound.h"
#include "toolkit/widget.h"

#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <algorithm>

namespace Interpolation {

WidgetMaterialController::WidgetMaterialController(Toolkit::Manager& manager, std::string name, int, double duration,
                                                   double start, std::string end_tag)
    : WidgetController(manager, std::move(name), duration, start), end_tag(std::move(end_tag))
{
    Toolkit::Widget* widget = find_widget();
    if (!widget)
        return;
    // Removal of the widget calls cleanup, which lets go of the fades without assigning materials
    // to containers being removed.
    connection = widget->removed.connect(sigc::mem_fun(*this, &WidgetMaterialController::cleanup));
    clone(widget->container);
}

// Stopped without its end, or ended: the containers keep what they show.
WidgetMaterialController::~WidgetMaterialController()
{
    // After restore or cleanup the map is empty, so only a fade dropped mid-run stops anything
    // here.
    for (const auto& entry : materials)
        entry.second->stop();
}

void WidgetMaterialController::clone(Ogre::OverlayContainer* container)
{
    // A container without a material is not faded, but its child containers still are.
    if (const Ogre::MaterialPtr shown = container->getMaterial()) {
        const auto make = [&shown] {
            Ogre::MaterialPtr copy = Toolkit::clone_material(
                shown->getName(), fade_clone_name(shown->getName(), "_"), Toolkit::flip_none);
            prepare_fade_clone(copy);
            std::vector<FadeMaterials::part> parts(1);
            parts.front().own = shown;
            parts.front().clone = copy;
            return parts;
        };
        const std::shared_ptr<FadeMaterials> faded =
            FadeMaterials::start(container->getUserObjectBindings(), {shown}, make);
        materials[container] = faded;
        Toolkit::assign_material(container, faded->parts().front().clone->getName());
    }
    for (const auto& child : container->getChildren())
        if (child.second->isContainer())
            clone(static_cast<Ogre::OverlayContainer*>(child.second));
}

void WidgetMaterialController::cleanup()
{
    for (const auto& entry : materials)
        entry.second->stop();
    materials.clear();
    valid = false;
}

Toolkit::Widget* WidgetMaterialController::widget_or_restore()
{
    Toolkit::Widget* widget = find_widget();
    if (!widget)
        restore();
    return widget;
}

// Only a fade whose widget has not been removed still holds materials, so the
// containers named here still exist.
void WidgetMaterialController::restore()
{
    for (const auto& [container, faded] : materials)
        if (faded->finish(container->getUserObjectBindings()))
            Toolkit::assign_material(container, faded->parts().front().own->getName());
    materials.clear();
}

void WidgetMaterialController::effector(double v)
{
    Toolkit::Widget* widget = widget_or_restore();
    if (!widget)
        return;
    // Shown on every step, so an element hidden before the fade is visible while it runs.
    widget->container->show();
    // Example: -0.2 clamps to 0, giving alpha 1; 0.75 gives alpha 0.25. The stored value decides
    // what finalise does.
    value = std::clamp(v, 0.0, 1.0);
    const Ogre::Real alpha = Ogre::Real(1.0 - value);
    for (const auto& entry : materials) {
        for (Ogre::Technique* technique : entry.second->parts().front().clone->getTechniques())
            if (technique->getNumPasses() > 0)
                for (Ogre::TextureUnitState* unit : technique->getPass(0)->getTextureUnitStates())
                    unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE, alpha);
    }
}

void WidgetMaterialController::finalise()
{
    // The base ending runs first; if the widget is gone, only restore follows.
    Controller::finalise();
    Toolkit::Widget* widget = widget_or_restore();
    if (!widget)
        return;
    restore();
    // Exact comparison holds because clamp returns exactly 1.0 for any value at or above 1.
    if (value == 1.0)
        widget->container->hide();
    else
        widget->make_hidden(false);
    if (end_tag == "sfx")
        Toolkit::play_sound(widget->sfx_name, Toolkit::sound_loops, Toolkit::sound_priority);
}

} // namespace Interpolation
