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
// moves but is not copied. The handle is a member, not a base, so that no
// member of the handle (reset, swap, assignment) can drop the clone without
// removing it.
template <class Handle>
class owned_clone {
public:
    owned_clone() = default;
    // Takes charge of a clone that nothing else owns.
    explicit owned_clone(const Handle& clone) : handle(clone) {}
    owned_clone(owned_clone&& other) noexcept : handle(other.handle) { other.handle.reset(); }
    owned_clone& operator=(owned_clone&& other)
    {
        if (this != &other) {
            remove(nullptr);
            handle = other.handle;
            other.handle.reset();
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
        handle = clone;
        return *this;
    }

    // Drops the clone and removes it from the engine's manager (an empty one
    // is passed over); with a `function`, a clone still there afterwards is
    // warned of on a line naming it.
    void remove(const char* function);

    // Read access to the handle: a copy of it shares the clone, but removing
    // the clone stays with its owner.
    operator const Handle&() const { return handle; }
    typename Handle::element_type* operator->() const { return handle.get(); }
    typename Handle::element_type& operator*() const { return *handle; }
    typename Handle::element_type* get() const { return handle.get(); }
    explicit operator bool() const { return static_cast<bool>(handle); }
    friend bool operator==(const owned_clone& owned, const Handle& other) { return owned.handle == other; }
    friend bool operator==(const Handle& other, const owned_clone& owned) { return owned.handle == other; }
    friend bool operator!=(const owned_clone& owned, const Handle& other) { return owned.handle != other; }
    friend bool operator!=(const Handle& other, const owned_clone& owned) { return owned.handle != other; }

private:
    Handle handle;
};

extern template class owned_clone<Ogre::MaterialPtr>;
extern template class owned_clone<Ogre::TexturePtr>;
using owned_material = owned_clone<Ogre::MaterialPtr>;
using owned_texture = owned_clone<Ogre::TexturePtr>;

} // namespace Toolkit

#endif
