#ifndef VRDN_TOOLKIT_MATERIALS_H
#define VRDN_TOOLKIT_MATERIALS_H

// Materials and textures: every widget works on clones of the data files'
// materials; "ui/Damaged" stands in for a missing one.

#include "toolkit/flip_state.h"

#include <OGRE/OgrePrerequisites.h>

#include <string>
#include <utility>

namespace Ogre {
class OverlayElement;
}

namespace Toolkit {

// The texture of the first texture unit of the material (of "ui/Damaged"
// when no material has that name), loaded; null when there is none.
Ogre::TexturePtr get_texture(const std::string& material_name);

// The flip state of the number; a number that names none is flip_none.
flip_state convert_to_flipstate(unsigned value);
// Gives the element the material, or "ui/Damaged" (with a warning) when no
// material has that name.
void assign_material(Ogre::OverlayElement* element, const std::string& material_name);
// Sets the texture scale of the material itself for the flip state.
// Throws std::runtime_error naming a material that does not exist.
Ogre::MaterialPtr flip_material(const std::string& material_name, flip_state flip);
// A flipped clone of `source` under `new_name`; an existing material of
// that name is handed out unchanged.
Ogre::MaterialPtr clone_material(const std::string& source, const std::string& new_name, flip_state flip);
// The clone as above with a texture copy of its own, `size` large (a zero
// member takes the source texture's); each side at most `max_texture_size`
// (bounds.h). `size` is set to the copy's size.
std::pair<Ogre::MaterialPtr, Ogre::TexturePtr> clone_material_and_texture(
    const std::string& source, const std::string& new_name, std::pair<unsigned, unsigned>& size, flip_state flip);

} // namespace Toolkit

#endif
