#ifndef VRDN_TOOLKIT_HUE_SHIFT_H
#define VRDN_TOOLKIT_HUE_SHIFT_H

#include <OGRE/OgreTexture.h>

namespace Ogre {
class PixelBox;
}

namespace Toolkit {

// The hue offset that makes a picture grey instead of turning its hue.
inline constexpr double grey_offset = -762.0;

// Turns the hue of every pixel of the box by `offset` (a full turn is 1), or
// makes every pixel a grey of its brightness when the offset is
// `grey_offset`. Saturation, brightness and alpha are kept. A turn that is
// not a finite number leaves the pixels as they are.
void shift_hue(const Ogre::PixelBox& pixels, double offset);

// The same over the whole top level of the texture, locked for the time.
void shift_hue(const Ogre::TexturePtr& texture, double offset);

} // namespace Toolkit

#endif
