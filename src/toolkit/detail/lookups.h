#ifndef VRDN_TOOLKIT_DETAIL_LOOKUPS_H
#define VRDN_TOOLKIT_DETAIL_LOOKUPS_H

#include <OGRE/OgreMaterial.h>

namespace Ogre {
class OverlayElement;
class TextureUnitState;
} // namespace Ogre

namespace Toolkit {
class Widget;
}

namespace Toolkit::detail {

// The material that stands in for every missing one.
inline constexpr const char* damaged_material = "ui/Damaged";

// Texture unit 0 of pass 0 of technique 0 of the material; null when the
// material lacks any of them.
Ogre::TextureUnitState* first_unit(const Ogre::MaterialPtr& material);

// The widget an element belongs to: the one in its own user value or in its
// nearest ancestor's; null when none carries one.
Widget* widget_of(Ogre::OverlayElement* element);

} // namespace Toolkit::detail

#endif
