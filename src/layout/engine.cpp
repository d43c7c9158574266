/*
 * Each draw_text call builds one Typesetter over the shared EngineState and runs it. A measuring
 * call passes it no pixel box; a drawing call passes either a box the caller holds or the box from
 * locking a texture's first buffer. SameText scopes raise a depth counter on the state, and while
 * it is above zero the calls share one set of warned names.
 */
#include "layout/engine.h"

#include "layout/detail/engine_state.h"
#include "layout/detail/typesetter.h"

#include <OgreHardwarePixelBuffer.h>
#include <OgreTexture.h>

#include <stdexcept>

namespace Layout {

namespace {

// Holds a pixel buffer locked for one drawing call.
class BufferLock {
public:
    explicit BufferLock(const Ogre::HardwarePixelBufferSharedPtr& buffer) : buffer(buffer)
    {
        // Normal access, not a discard lock: glyphs are blended over what the texture already
        // holds, so its pixels are read back.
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

area_data Engine::draw_text(std::string_view text, std::uint32_t pixel_size, area_data area,
                            Ogre::Texture* texture, bool measure_only, bool no_wrap)
{
    if (measure_only)
        return detail::Typesetter(*state, pixel_size, area, nullptr, no_wrap).run(text);
    if (!texture)
        throw std::invalid_argument("Layout::Engine::draw_text: no texture to draw into");
    // The lock outlives the typesetter's run and unlocks in its destructor, even when run throws.
    const BufferLock lock(texture->getBuffer(0, 0));
    return detail::Typesetter(*state, pixel_size, area, &lock.box(), no_wrap).run(text);
}

area_data Engine::draw_text(std::string_view text, std::uint32_t pixel_size, area_data area,
                            const Ogre::PixelBox& box, bool no_wrap)
{
    return detail::Typesetter(*state, pixel_size, area, &box, no_wrap).run(text);
}

Engine::SameText::SameText(Engine& engine) : state(*engine.state)
{
    ++state.same_text_depth;
}

Engine::SameText::~SameText()
{
    // Only the end of the outermost scope clears the shared names; nested scopes leave them as
    // they are.
    if (--state.same_text_depth == 0)
        state.same_text_warned = {};
}

} // namespace Layout
