/*
 * Fades one entity through a set of material clones that all of its fades share. The constructor
 * joins or opens that set and puts the clones on the sub-entities. Each step and the end first
 * look the entity up by name; once it has gone, the set is let go and the controller turns
 * invalid. The end or the destructor releases this fade's hold on the set.
 */
#include "interpolation/entity_material_controller.h"

#include "interpolation/fade_clones.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreTechnique.h>

#include <algorithm>

namespace Interpolation {

namespace {

// Collected in sub-entity index order, so that part i of the shared materials matches sub-entity
// i.
std::vector<Ogre::MaterialPtr> materials_of(const Ogre::Entity& entity)
{
    std::vector<Ogre::MaterialPtr> shown;
    for (const Ogre::SubEntity* sub : entity.getSubEntities())
        shown.push_back(sub->getMaterial());
    return shown;
}

} // namespace

EntityMaterialController::EntityMaterialController(Ogre::Entity& entity, int, double duration, double start)
    : Controller(duration, start), scene(*entity._getManager()), name(entity.getName())
{
    const std::vector<Ogre::MaterialPtr> shown = materials_of(entity);
    // Called by start only when no kept set can be reused. A sub-entity with no material gets an
    // empty part, so the indices stay aligned.
    const auto make = [&shown] {
        std::vector<FadeMaterials::part> parts;
        for (const Ogre::MaterialPtr& own : shown) {
            FadeMaterials::part& part = parts.emplace_back();
            part.own = own;
            if (own) {
                part.clone = own->clone(fade_clone_name(own->getName(), ""));
                prepare_fade_clone(part.clone);
            }
        }
        return parts;
    };
    materials = FadeMaterials::start(entity.getUserObjectBindings(), shown, make);
    // Parts without a clone, for sub-entities with no material, leave those sub-entities as they
    // are.
    const Ogre::Entity::SubEntityList& subs = entity.getSubEntities();
    for (std::size_t index = 0; index < subs.size(); ++index)
        if (const Ogre::MaterialPtr& clone = materials->parts()[index].clone)
            subs[index]->setMaterial(clone);
}

// Stopped without its end, or ended: the entity keeps what it shows.
EntityMaterialController::~EntityMaterialController()
{
    if (materials)
        materials->stop();
}

Ogre::Entity* EntityMaterialController::find_entity()
{
    if (materials && scene.hasEntity(name))
        return scene.getEntity(name);
    if (materials)
        materials->stop();
    materials.reset();
    valid = false;
    return nullptr;
}

void EntityMaterialController::effector(double v)
{
    Ogre::Entity* entity = find_entity();
    if (!entity)
        return;
    entity->setVisible(true);
    // The clamped value is kept only for finalise's test for exactly 1; the alpha below uses the
    // unclamped v.
    value = std::clamp(v, 0.0, 1.0);
    for (const FadeMaterials::part& part : materials->parts()) {
        if (!part.own)
            continue;
        const Ogre::Material& source = *part.own;
        const Ogre::Material& clone = *part.clone;
        // Techniques and passes are walked only as far as both the source and the clone have them.
        const auto techniques = std::min(source.getNumTechniques(), clone.getNumTechniques());
        for (unsigned short t = 0; t < techniques; ++t) {
            const Ogre::Technique& from = *source.getTechnique(t);
            Ogre::Technique& to = *clone.getTechnique(t);
            const auto passes = std::min(from.getNumPasses(), to.getNumPasses());
            for (unsigned short p = 0; p < passes; ++p) {
                Ogre::ColourValue diffuse = from.getPass(p)->getDiffuse();
                // For example, a source alpha of 0.8 at v = 0.25 gives 0.8 * 0.75 = 0.6.
                diffuse.a = static_cast<float>(diffuse.a * (1.0 - v));
                to.getPass(p)->setAmbient(from.getPass(p)->getAmbient());
                to.getPass(p)->setDiffuse(diffuse);
            }
        }
    }
}

void EntityMaterialController::finalise()
{
    Controller::finalise();
    Ogre::Entity* entity = find_entity();
    if (!entity)
        return;
    if (value == 1.0)
        entity->setVisible(false);
    // Only the last running fade puts the own materials back; an earlier one leaves the clones for
    // the fades still running.
    if (materials->finish(entity->getUserObjectBindings())) {
        const Ogre::Entity::SubEntityList& subs = entity->getSubEntities();
        for (std::size_t index = 0; index < subs.size(); ++index)
            if (const Ogre::MaterialPtr& own = materials->parts()[index].own)
                subs[index]->setMaterial(own);
    }
    // Reset so that the destructor does not call stop a second time for this fade.
    materials.reset();
}

} // namespace Interpolation
