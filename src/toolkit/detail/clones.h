#ifndef VRDN_TOOLKIT_DETAIL_CLONES_H
#define VRDN_TOOLKIT_DETAIL_CLONES_H

#include <OGRE/OgreMaterial.h>
#include <OGRE/OgreTexture.h>

namespace Toolkit::detail {

// Drops a widget's clone (or texture copy) and removes it from the rendering
// engine's manager, in the resource group it lives in (a clone lives in its
// source's group). A texture copy's memory is freed first. An empty pointer
// is passed over.
void remove_clone(Ogre::MaterialPtr& material);
void remove_clone(Ogre::TexturePtr& texture);

// The same, and one that is still there afterwards gets the warning "bad
// material kill, still alive:" (or "bad texture kill, ...") and its name, on
// a line naming `function`.
void remove_clone(Ogre::MaterialPtr& material, const char* function);
void remove_clone(Ogre::TexturePtr& texture, const char* function);

} // namespace Toolkit::detail

#endif
