#ifndef VRDN_TOOLKIT_DETAIL_CLONES_H
#define VRDN_TOOLKIT_DETAIL_CLONES_H

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

namespace Toolkit::detail {

// Drops a widget's references to its material clone and texture copy (either
// may be null) and removes both from the rendering engine's managers; one
// that survives its removal is reported by a warning line that names
// `function`, the widget's destructor.
void drop_clone(Ogre::MaterialPtr& material, Ogre::TexturePtr& texture, const char* function);

} // namespace Toolkit::detail

#endif
