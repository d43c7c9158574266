#include "layout/engine.h"

#include "layout/detail/engine_state.h"
#include "layout/detail/typesetter.h"
#include "layout/utf8_repair.h"

#include <OgreHardwarePixelBuffer.h>
#include <OgreTexture.h>

#include <stdexcept>

namespace Layout {

namespace {

// A text ending in a tag gets a blank after it; every invalid UTF-8 sequence
// becomes "#".
void prepare(std::string& text)
{
    if (!text.empty() && text.back() == '}')
        text += ' ';
    fix_utf8_string(text);
}

// Holds a pixel buffer locked for one drawing call.
class BufferLock {
public:
    explicit BufferLock(const Ogre::HardwarePixelBufferSharedPtr& buffer) : buffer(buffer)
    {
        buffer->lock(Ogre::HardwareBuffer::HBL_NORMAL);
    }
    ~BufferLock() { buffer->unlock(); }
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;

    const Ogre::PixelBox& box() const { return buffer->getCurrentLock(); }

private:
    Ogre::HardwarePixelBufferSharedPtr buffer;
};

} // namespace

Engine::Engine(const boost::filesystem::path& font_folder)
    : state(std::make_unique<detail::EngineState>(font_folder.generic_string()))
{
    state->start();
}

Engine::~Engine() = default;

area_data Engine::draw_text(std::string text, std::uint32_t pixel_size, area_data area, Ogre::Texture* texture,
                            bool measure_only, bool no_wrap)
{
    prepare(text);
    if (measure_only)
        return detail::Typesetter(*state, pixel_size, area, nullptr, no_wrap).run(text);
    if (!texture)
        throw std::invalid_argument("Layout::Engine::draw_text: no texture to draw into");
    const BufferLock lock(texture->getBuffer(0, 0));
    return detail::Typesetter(*state, pixel_size, area, &lock.box(), no_wrap).run(text);
}

area_data Engine::draw_text(std::string text, std::uint32_t pixel_size, area_data area, const Ogre::PixelBox& box,
                            bool no_wrap)
{
    prepare(text);
    return detail::Typesetter(*state, pixel_size, area, &box, no_wrap).run(text);
}

} // namespace Layout
