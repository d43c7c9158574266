#ifndef VRDN_TESTS_SUPPORT_SIZED_TARGET_H
#define VRDN_TESTS_SUPPORT_SIZED_TARGET_H

#include <OGRE/OgreRenderTarget.h>

// A render target whose size a test sets; it is never drawn. It needs the
// engine's root and log manager while it lives.
class SizedTarget : public Ogre::RenderTarget {
public:
    SizedTarget(unsigned width, unsigned height) { set_size(width, height); }
    void set_size(unsigned width, unsigned height)
    {
        mWidth = width;
        mHeight = height;
    }
    void copyContentsToMemory(const Ogre::Box&, const Ogre::PixelBox&, FrameBuffer) override {}
    bool requiresTextureFlipping() const override { return false; }
};

#endif
