#ifndef VRDN_INTERPOLATION_WIDGET_MATERIAL_CONTROLLER_H
#define VRDN_INTERPOLATION_WIDGET_MATERIAL_CONTROLLER_H

#include "interpolation/widget_controllers.h"

#include <OGRE/OgreMaterial.h>

#include <map>
#include <string>
#include <utility>

namespace Ogre {
class OverlayContainer;
}

namespace Interpolation {

// Fades a widget with its child containers: each container shows a clone of
// its material (fade_clones.h), in whose texture units of pass 0 every step
// writes the alpha (1 - value), the value clamped to [0, 1]. At the end the
// containers get their own materials back: a widget faded fully out is left
// with its element hidden (its own hidden state and connections untouched),
// any other is shown with make_hidden(false); the end tag "sfx" then plays
// the widget's sound effect. A widget removed meanwhile takes the clones
// with it and ends the fade without its end; a widget that can no longer be
// found while it exists (its layer hidden) gets its own materials back
// before the fade ends. Text areas and other elements that are not
// containers keep their materials.
class WidgetMaterialController final : public WidgetController {
public:
    // The integer is not read. A widget that cannot be found leaves the
    // controller invalid, with nothing cloned.
    WidgetMaterialController(Toolkit::Manager& manager, std::string name, int, double duration, double start,
                             std::string end_tag);
    // Removes the clones, warning about any that the material manager still
    // knows.
    ~WidgetMaterialController() override;

    void effector(double value) override;
    void finalise() override;

private:
    // Clones the materials of the container and of its child containers, in
    // the order the overlay lists them, and shows the clones.
    void clone(Ogre::OverlayContainer* container);
    // The widget is being removed: its clones go, and so does the fade.
    void cleanup();
    // The widget that the step works on; when it cannot be found, its
    // containers get their own materials back.
    Toolkit::Widget* widget_or_restore();
    void restore();

    // Each container faded: its own material and the clone it shows.
    std::map<Ogre::OverlayContainer*, std::pair<Ogre::MaterialPtr, Ogre::MaterialPtr>> materials;
    const std::string end_tag;
    double value = 0.0;
};

} // namespace Interpolation

#endif
