#ifndef VRDN_TESTS_SUPPORT_TEXTURE_PIXELS_H
#define VRDN_TESTS_SUPPORT_TEXTURE_PIXELS_H

// Reading a texture of the rendering engine back, for tests that run with a
// window.

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreTexture.h>

#include <cstdint>
#include <vector>

// Every pixel of the texture's first surface, row by row.
inline std::vector<Ogre::ColourValue> read_pixels(const Ogre::TexturePtr& texture)
{
    const std::uint32_t width = texture->getWidth(), height = texture->getHeight();
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    const Ogre::PixelBox box(width, height, 1, Ogre::PF_A8R8G8B8, pixels.data());
    texture->getBuffer()->blitToMemory(box);
    std::vector<Ogre::ColourValue> colours;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            colours.push_back(box.getColourAt(x, y, 0));
    return colours;
}

#endif
