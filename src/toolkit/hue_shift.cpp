// The hue turn of pictures: each pixel unpacked, turned in hue, saturation
// and brightness, and packed back in its own format.

#include "toolkit/hue_shift.h"

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgrePixelFormat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Toolkit {

namespace {

// The hue `hue` + `offset`, one turn taken off above 1 and then brought into
// 0 to 1, where the colour conversion expects it (hues outside are the same
// colours, but the conversion would step out of its table). Reduced before it
// is narrowed, so that no offset is too large for a float.
float turned_hue(float hue, double offset)
{
    double turned = hue + offset;
    if (turned > 1.0)
        turned -= 1.0;
    if (turned < 0.0 || turned > 1.0)
        turned -= std::floor(turned);
    return static_cast<float>(turned);
}

} // namespace

void shift_hue(const Ogre::PixelBox& pixels, double offset)
{
    const bool grey = offset == grey_offset;
    if (!grey && !std::isfinite(offset))
        return;
    const std::size_t pixel_bytes = Ogre::PixelUtil::getNumElemBytes(pixels.format);
    const std::size_t row_bytes = pixel_bytes * pixels.rowPitch;
    auto* rows = static_cast<std::uint8_t*>(pixels.data);
    for (std::size_t row = 0; row < pixels.getHeight(); ++row) {
        std::uint8_t* pixel = rows + row * row_bytes;
        for (std::size_t column = 0; column < pixels.getWidth(); ++column, pixel += pixel_bytes) {
            Ogre::ColourValue colour(1, 1, 1, 1);
            Ogre::PixelUtil::unpackColour(&colour, pixels.format, pixel);
            float hue = 0, saturation = 0, brightness = 0;
            colour.getHSB(hue, saturation, brightness);
            if (grey)
                colour.setHSB(hue, 0.0f, brightness);
            else
                colour.setHSB(turned_hue(hue, offset), saturation, brightness);
            Ogre::PixelUtil::packColour(colour, pixels.format, pixel);
        }
    }
}

void shift_hue(const Ogre::TexturePtr& texture, double offset)
{
    const Ogre::HardwarePixelBufferSharedPtr buffer = texture->getBuffer(0, 0);
    // The guard unlocks the whole buffer on the way out, an error included.
    const Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_NORMAL);
    shift_hue(buffer->getCurrentLock(), offset);
}

} // namespace Toolkit
