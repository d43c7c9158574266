#ifndef VRDN_INTERPOLATION_ENTITY_MATERIAL_CONTROLLER_H
#define VRDN_INTERPOLATION_ENTITY_MATERIAL_CONTROLLER_H

#include "interpolation/controller.h"
#include "interpolation/fade_clones.h"

#include <memory>
#include <string>

namespace Ogre {
class Entity;
class SceneManager;
} // namespace Ogre

namespace Interpolation {

// Fades an entity of the scene with all its sub-entities: each shows the
// clone of its material that every fade of the entity shares
// (fade_clones.h), and every step shows the entity and writes into every
// pass of the clones the own material's pass's ambient colour and its
// diffuse colour with the alpha times (1 - value), the value as the curve
// gives it (a curve that overshoots makes the alpha overshoot too). At the
// end an entity whose value ended at exactly 1 is hidden, and the last fade
// of the entity to end gives the sub-entities their own materials back.
// Stopped without its end, the entity keeps the clones as the last step left
// them, until another fade of it ends or it is destroyed.
//
// The entity is found by its name in its scene manager on every step and at
// the end (names are not reused): once it has gone, the fade turns invalid,
// so that the manager drops it.
class EntityMaterialController final : public Controller {
public:
    // The integer is not read.
    EntityMaterialController(Ogre::Entity& entity, int, double duration, double start);
    ~EntityMaterialController() override;

    void effector(double value) override;
    void finalise() override;

private:
    // The entity, or null once it has gone (or this fade has ended); the
    // fade is then invalid.
    Ogre::Entity* find_entity();

    Ogre::SceneManager& scene;
    const std::string name;
    // One part for each sub-entity, in index order; empty once this fade has
    // let go of them.
    std::shared_ptr<FadeMaterials> materials;
    double value = 0.0;
};

} // namespace Interpolation

#endif
