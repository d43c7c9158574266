#ifndef VRDN_TESTS_TOOLKIT_CARD_SUPPORT_H
#define VRDN_TESTS_TOOLKIT_CARD_SUPPORT_H

// Reading what was drawn into the texture copies of cards and tiles.

#include "layout/area.h"
#include "toolkit/materials.h"
#include "toolkit_support.h"

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTexture.h>
#include <OGRE/OgreTextureManager.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit_test {

// The smallest rectangle holding every pixel inside `within` that differs
// between two images of the same size (`width` pixels a row); width 0 when
// none does.
inline Layout::area_data changed_box(const std::vector<Ogre::ColourValue>& before,
                                     const std::vector<Ogre::ColourValue>& after, std::uint32_t width,
                                     Layout::area_data within)
{
    std::uint32_t left = UINT32_MAX, top = UINT32_MAX, right = 0, bottom = 0;
    const std::uint32_t height = std::uint32_t(before.size() / width);
    for (std::uint32_t y = within.y; y < std::min(height, within.y + within.height); ++y)
        for (std::uint32_t x = within.x; x < std::min(width, within.x + within.width); ++x) {
            const std::size_t at = std::size_t(y) * width + x;
            if (before[at] == after[at])
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    if (left == UINT32_MAX)
        return {};
    return {left, top, right - left, bottom - top};
}

// The pixels of a material's source texture.
inline std::vector<Ogre::ColourValue> source_pixels(const std::string& material_name)
{
    return read_pixels(Toolkit::get_texture(material_name));
}

// The texel of `texture` that lands on the screen point (x, y) when the
// texture is shown stretched over the rectangle `over`.
inline Ogre::ColourValue texel_under(const Ogre::TexturePtr& texture, Layout::area_data over, std::uint32_t x,
                                     std::uint32_t y)
{
    const std::uint32_t tx = (x - over.x) * texture->getWidth() / over.width;
    const std::uint32_t ty = (y - over.y) * texture->getHeight() / over.height;
    return read_pixels(texture)[std::size_t(ty) * texture->getWidth() + tx];
}

// Whether two colours agree to within the rounding of 8-bit channels.
inline bool same_colour(const Ogre::ColourValue& a, const Ogre::ColourValue& b)
{
    const float step = 2.0f / 255;
    return std::abs(a.r - b.r) <= step && std::abs(a.g - b.g) <= step && std::abs(a.b - b.b) <= step;
}

// The names of every material and texture the engine holds.
inline std::vector<std::string> resource_names()
{
    std::vector<std::string> names;
    for (Ogre::ResourceManager* resources :
         {static_cast<Ogre::ResourceManager*>(Ogre::MaterialManager::getSingletonPtr()),
          static_cast<Ogre::ResourceManager*>(Ogre::TextureManager::getSingletonPtr())})
        for (const auto& entry : resources->getResourceIterator())
            names.push_back(entry.second->getName());
    return names;
}

// How many materials and textures have a name holding `part`.
inline std::size_t resources_naming(const std::string& part)
{
    std::size_t count = 0;
    for (const std::string& name : resource_names())
        count += name.find(part) != std::string::npos;
    return count;
}

} // namespace toolkit_test

#endif
