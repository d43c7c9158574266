#include "interpolation/widget_material_controller.h"

#include "core/logging.h"
#include "interpolation/fade_clones.h"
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
    connection = widget->removed.connect(sigc::mem_fun(*this, &WidgetMaterialController::cleanup));
    clone(widget->container);
}

WidgetMaterialController::~WidgetMaterialController()
{
    for (auto& entry : materials) {
        entry.second.first.reset();
        Ogre::MaterialPtr& clone = entry.second.second;
        const std::string clone_name = clone ? clone->getName() : std::string();
        if (remove_fade_clone(clone))
            VRDN_WARNING << "bad material kill, still alive:" << clone_name;
    }
}

void WidgetMaterialController::clone(Ogre::OverlayContainer* container)
{
    if (const Ogre::MaterialPtr& source = container->getMaterial()) {
        Ogre::MaterialPtr copy = Toolkit::clone_material(
            source->getName(), fade_clone_name(source->getName(), "_"), Toolkit::flip_none);
        prepare_fade_clone(copy);
        materials[container] = {source, copy};
        Toolkit::assign_material(container, copy->getName());
    }
    for (const auto& child : container->getChildren())
        if (child.second->isContainer())
            clone(static_cast<Ogre::OverlayContainer*>(child.second));
}

void WidgetMaterialController::cleanup()
{
    for (auto& entry : materials) {
        entry.second.first.reset();
        remove_fade_clone(entry.second.second);
    }
    valid = false;
}

Toolkit::Widget* WidgetMaterialController::widget_or_restore()
{
    Toolkit::Widget* widget = find_widget();
    if (!widget)
        restore();
    return widget;
}

// Only the entries whose widget has not been removed still hold their
// materials, so the containers named here still exist.
void WidgetMaterialController::restore()
{
    for (const auto& [container, pair] : materials)
        if (pair.first)
            Toolkit::assign_material(container, pair.first->getName());
}

void WidgetMaterialController::effector(double v)
{
    Toolkit::Widget* widget = widget_or_restore();
    if (!widget)
        return;
    widget->container->show();
    value = std::clamp(v, 0.0, 1.0);
    const Ogre::Real alpha = Ogre::Real(1.0 - value);
    for (const auto& entry : materials) {
        const Ogre::MaterialPtr& clone = entry.second.second;
        if (!clone)
            continue;
        for (Ogre::Technique* technique : clone->getTechniques())
            if (technique->getNumPasses() > 0)
                for (Ogre::TextureUnitState* unit : technique->getPass(0)->getTextureUnitStates())
                    unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE, alpha);
    }
}

void WidgetMaterialController::finalise()
{
    Controller::finalise();
    Toolkit::Widget* widget = widget_or_restore();
    if (!widget)
        return;
    restore();
    if (value == 1.0)
        widget->container->hide();
    else
        widget->make_hidden(false);
    if (end_tag == "sfx")
        Toolkit::play_sound(widget->sfx_name, Toolkit::sound_loops, Toolkit::sound_priority);
}

} // namespace Interpolation
