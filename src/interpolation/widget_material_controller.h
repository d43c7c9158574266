#ifndef VRDN_INTERPOLATION_WIDGET_MATERIAL_CONTROLLER_H
#define VRDN_INTERPOLATION_WIDGET_MATERIAL_CONTROLLER_H

#include "interpolation/fade_clones.h"
#include "interpolation/widget_controllers.h"

#include <map>
#include <memory>
#include <string>

namespace Ogre {
class OverlayContainer;
}

namespace Interpolation {

// Fades a widget with its child containers: each container shows the clone
// of its material that every fade of it shares (fade_clones.h), in whose
// texture units of pass 0 every step writes the alpha (1 - value), the value
// clamped to [0, 1]. At the end the widget is left with its element hidden
// when faded fully out (its own hidden state and connections untouched), any
// other is shown with make_hidden(false); the end tag "sfx" then plays the
// widget's sound effect. The last fade of the widget to end gives its
// containers their own materials back. A widget removed meanwhile ends the
// fade without its end; a widget that can no longer be found while it
// exists (its layer hidden) gets its own materials back, unless another fade
// still runs on it, before the fade ends. Text areas and other elements that
// are not containers keep their materials.
class WidgetMaterialController final : public WidgetController {
public:
    // The integer is not read. A widget that cannot be found leaves the
    // controller invalid, with nothing cloned.
    WidgetMaterialController(Toolkit::Manager& manager, std::string name, int, double duration, double start,
                             std::string end_tag);
    ~WidgetMaterialController() override;

    void effector(double value) override;
    void finalise() override;

private:
    // Shows the fade clones of the container and of its child containers, in
    // the order the overlay lists them.
    void clone(Ogre::OverlayContainer* container);
    // The widget is being removed, its containers are gone: so is the fade.
    void cleanup();
    // The widget that the step works on; when it cannot be found, the fade
    // ends as `restore` says.
    Toolkit::Widget* widget_or_restore();
    // This fade lets go of its containers' materials; when it was the last
    // to run, the containers get their own materials back.
    void restore();

    // Each container faded, with its materials; empty once this fade has let
    // go of them.
    std::map<Ogre::OverlayContainer*, std::shared_ptr<FadeMaterials>> materials;
    const std::string end_tag;
    double value = 0.0;
};

} // namespace Interpolation

#endif
