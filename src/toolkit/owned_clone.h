#ifndef VRDN_TOOLKIT_OWNED_CLONE_H
#define VRDN_TOOLKIT_OWNED_CLONE_H

#include <OGRE/OgrePrerequisites.h>
#include <OGRE/OgreSharedPtr.h>

namespace Toolkit {

// One private clone of a widget (a material, or a texture copy), held as the
// engine's handle, that is removed from the rendering engine when its owner
// lets go of it: when another clone takes its place, when it is removed, and
// when it is destroyed. So a widget whose construction fails part-way leaves
// none of the clones made so far behind. It reads as the handle it holds; it
// moves but is not copied.
template <class Handle>
class owned_clone : public Handle {
public:
    owned_clone() = default;
    owned_clone(owned_clone&& other) noexcept : Handle(other) { other.Handle::reset(); }
    owned_clone& operator=(owned_clone&& other)
    {
        if (this != &other) {
            remove(nullptr);
            Handle::operator=(other);
            other.Handle::reset();
        }
        return *this;
    }
    owned_clone(const owned_clone&) = delete;
    owned_clone& operator=(const owned_clone&) = delete;
    ~owned_clone() { remove(nullptr); }

    // Removes the clone held so far, then holds `clone`.
    owned_clone& operator=(const Handle& clone)
    {
        remove(nullptr);
        Handle::operator=(clone);
        return *this;
    }

    // Drops the clone and removes it from the engine's manager (an empty one
    // is passed over); with a `function`, a clone still there afterwards is
    // warned of on a line naming it.
    void remove(const char* function);
};

extern template class owned_clone<Ogre::MaterialPtr>;
extern template class owned_clone<Ogre::TexturePtr>;
using owned_material = owned_clone<Ogre::MaterialPtr>;
using owned_texture = owned_clone<Ogre::TexturePtr>;

} // namespace Toolkit

#endif
