#ifndef VRDN_INTERPOLATION_FADE_CLONES_H
#define VRDN_INTERPOLATION_FADE_CLONES_H

#include "toolkit/owned_clone.h"

#include <OGRE/OgreMaterial.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class UserObjectBindings;
}

namespace Interpolation {

// The clones that fades write their alpha into, so that a material that
// other objects share is never changed. Main thread only.

// A fresh name for a clone of `source`: the source name, `separator` and a
// number from one counter of the whole program, the first such name that no
// material of any resource group has yet. A clone is thus found by its name
// alone.
std::string fade_clone_name(const std::string& source, const std::string& separator);

// Makes a clone fit for fading: on every pass of every technique, depth
// writing off and alpha blending (source alpha, one minus source alpha).
void prepare_fade_clone(const Ogre::MaterialPtr& clone);

// The materials of one faded object (an overlay container, an entity) while
// fades work on it: its own materials, each with the one clone that every
// fade of the object writes into, and the number of fades running. The
// object keeps them in its user bindings from the first fade on, so that
// fades that overlap, follow one another or were stopped start from the
// object's own materials, never from a clone. The last running fade to end
// gives the object its own materials back, and the object forgets these; a
// fade stopped without its end leaves the object showing the clones as its
// last step left them, until the next fade's end or the object's end. The
// clones are removed from the material manager when the last holder lets go
// (the last fade, or the object as it is destroyed), never before.
class FadeMaterials {
public:
    // One material of the object; both empty where the object has none.
    struct part {
        Ogre::MaterialPtr own;
        Toolkit::owned_material clone;
    };
    using maker = std::function<std::vector<part>()>;

    explicit FadeMaterials(std::vector<part> parts);
    // Removes the clones, warning about any that the material manager still
    // knows.
    ~FadeMaterials();
    FadeMaterials(const FadeMaterials&) = delete;
    FadeMaterials& operator=(const FadeMaterials&) = delete;

    // A fade of the object starts: the materials the object keeps when a fade
    // runs on them or the object still shows their clones (`shown`: its
    // materials now, in the order of the parts); otherwise new ones, cloned
    // by `make` from what the object shows, which the object keeps from now.
    // The caller puts the clones on the object.
    static std::shared_ptr<FadeMaterials> start(Ogre::UserObjectBindings& object,
                                                const std::vector<Ogre::MaterialPtr>& shown, const maker& make);
    // A fade reaches its end: true when no other fade runs on the object, so
    // that the caller gives it its own materials back; the object then no
    // longer keeps these.
    bool finish(Ogre::UserObjectBindings& object);
    // A fade stops without its end, or its object has gone.
    void stop();

    const std::vector<part>& parts() const { return entries; }

private:
    std::vector<part> entries;
    unsigned fades = 0;
};

} // namespace Interpolation

#endif
