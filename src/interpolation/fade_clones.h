#ifndef VRDN_INTERPOLATION_FADE_CLONES_H
#define VRDN_INTERPOLATION_FADE_CLONES_H

#include <OGRE/OgreMaterial.h>

#include <string>

namespace Interpolation {

// The clones that fades write their alpha into, so that a material that
// other objects share is never changed. Main thread only.

// A fresh name for a clone of `source`: the source name, `separator` and a
// number from one counter of the whole program, the first such name that no
// material of any resource group has yet. Every fade thus gets clones of its
// own, and a clone is found by its name alone.
std::string fade_clone_name(const std::string& source, const std::string& separator);

// Makes a clone fit for fading: on every pass of every technique, depth
// writing off and alpha blending (source alpha, one minus source alpha).
void prepare_fade_clone(const Ogre::MaterialPtr& clone);

// Drops the reference and removes the material of the clone's name from the
// material manager, in the clone's own resource group (a clone stays in its
// source's group); true when the manager still has a material of that name
// there afterwards. An empty reference does nothing and answers false.
bool remove_fade_clone(Ogre::MaterialPtr& clone);

} // namespace Interpolation

#endif
