#include "interpolation/entity_material_controller.h"

#include "interpolation/fade_clones.h"

#include <OGRE/OgreEntity.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreTechnique.h>

#include <algorithm>

namespace Interpolation {

EntityMaterialController::EntityMaterialController(Ogre::Entity& entity, int, double duration, double start)
    : Controller(duration, start), scene(*entity._getManager()), name(entity.getName())
{
    const Ogre::Entity::SubEntityList& subs = entity.getSubEntities();
    for (std::size_t index = 0; index < subs.size(); ++index) {
        const Ogre::MaterialPtr source = subs[index]->getMaterial();
        if (!source)
            continue;
        Ogre::MaterialPtr clone = source->clone(fade_clone_name(source->getName(), ""));
        prepare_fade_clone(clone);
        subs[index]->setMaterial(clone);
        materials.push_back({index, source, clone});
    }
}

Ogre::Entity* EntityMaterialController::find_entity()
{
    if (scene.hasEntity(name))
        return scene.getEntity(name);
    for (faded& entry : materials) {
        entry.source.reset();
        remove_fade_clone(entry.clone);
    }
    materials.clear();
    valid = false;
    return nullptr;
}

void EntityMaterialController::effector(double v)
{
    Ogre::Entity* entity = find_entity();
    if (!entity)
        return;
    entity->setVisible(true);
    value = std::clamp(v, 0.0, 1.0);
    for (const faded& entry : materials) {
        const Ogre::Material& source = *entry.source;
        const Ogre::Material& clone = *entry.clone;
        const auto techniques = std::min(source.getNumTechniques(), clone.getNumTechniques());
        for (unsigned short t = 0; t < techniques; ++t) {
            const Ogre::Technique& from = *source.getTechnique(t);
            Ogre::Technique& to = *clone.getTechnique(t);
            const auto passes = std::min(from.getNumPasses(), to.getNumPasses());
            for (unsigned short p = 0; p < passes; ++p) {
                Ogre::ColourValue diffuse = from.getPass(p)->getDiffuse();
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
    const Ogre::Entity::SubEntityList& subs = entity->getSubEntities();
    for (faded& entry : materials) {
        subs[entry.index]->setMaterial(entry.source);
        entry.source.reset();
        remove_fade_clone(entry.clone);
    }
    materials.clear();
}

} // namespace Interpolation
