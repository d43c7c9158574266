#ifndef VRDN_TOOLKIT_DETAIL_FIRST_UNIT_H
#define VRDN_TOOLKIT_DETAIL_FIRST_UNIT_H

#include <OGRE/OgreMaterial.h>

namespace Ogre {
class TextureUnitState;
}

namespace Toolkit::detail {

// The material that stands in for every missing one.
inline constexpr const char* damaged_material = "ui/Damaged";

// Texture unit 0 of pass 0 of technique 0 of the material; null when the
// material lacks any of them.
Ogre::TextureUnitState* first_unit(const Ogre::MaterialPtr& material);

} // namespace Toolkit::detail

#endif
