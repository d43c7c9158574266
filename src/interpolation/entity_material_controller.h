#ifndef VRDN_INTERPOLATION_ENTITY_MATERIAL_CONTROLLER_H
#define VRDN_INTERPOLATION_ENTITY_MATERIAL_CONTROLLER_H

#include "interpolation/controller.h"

#include <OGRE/OgreMaterial.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Ogre {
class Entity;
class SceneManager;
} // namespace Ogre

namespace Interpolation {

// Fades an entity of the scene with all its sub-entities: each shows a clone
// of its material (fade_clones.h), and every step shows the entity and
// writes into every pass of the clones the source pass's ambient colour and
// its diffuse colour with the alpha times (1 - value), the value as the
// curve gives it (a curve that overshoots makes the alpha overshoot too). At
// the end the sub-entities get their own materials back and the clones are
// removed; an entity whose value ended at exactly 1 is hidden. Stopped
// without its end, the entity keeps the clones as the last step left them.
//
// The entity is found by its name in its scene manager on every step and at
// the end (names are not reused): once it has gone, the clones are removed
// and the fade turns invalid, so that the manager drops it.
class EntityMaterialController final : public Controller {
public:
    // The integer is not read.
    EntityMaterialController(Ogre::Entity& entity, int, double duration, double start);

    void effector(double value) override;
    void finalise() override;

private:
    // The entity, or null once it has gone; the clones are then removed and
    // the fade is invalid.
    Ogre::Entity* find_entity();

    // One sub-entity faded: its index, its own material and the clone it shows.
    struct faded {
        std::size_t index;
        Ogre::MaterialPtr source;
        Ogre::MaterialPtr clone;
    };

    Ogre::SceneManager& scene;
    const std::string name;
    std::vector<faded> materials;
    double value = 0.0;
};

} // namespace Interpolation

#endif
