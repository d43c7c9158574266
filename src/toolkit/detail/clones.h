#ifndef VRDN_TOOLKIT_DETAIL_CLONES_H
#define VRDN_TOOLKIT_DETAIL_CLONES_H

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

namespace Toolkit::detail {

// Drops a widget's clone (or texture copy) and removes it by name from the
// rendering engine's manager; one that is still there afterwards gets the
// warning "bad material kill, still alive:" (or "bad texture kill, ...") and
// its name, on a line naming `function`. An empty pointer is passed over.
void remove_clone(Ogre::MaterialPtr& material, const char* function);
// The copy's memory is freed first.
void remove_clone(Ogre::TexturePtr& texture, const char* function);
// Both of a text widget's private resources, the clone and its texture copy.
void drop_clone(Ogre::MaterialPtr& material, Ogre::TexturePtr& texture, const char* function);

} // namespace Toolkit::detail

#endif
