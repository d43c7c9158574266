/*
 * Keeps one shared set of material clones per faded object in its user bindings and counts the
 * fades using it. start reuses the kept set while a fade runs or the object still shows its
 * clones; otherwise it builds a new set and keeps that. stop and finish lower the count, and
 * finish also drops the binding once no fade remains.
 */
#include "interpolation/fade_clones.h"

#include <OGRE/OgreAny.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreUserObjectBindings.h>

#include <cstdint>
#include <utility>

namespace Interpolation {
namespace {

// Where a faded object keeps its FadeMaterials.
const char* const kept_key = "fade materials";

// Null when nothing is kept under the key, or when the value there has another type, since the
// pointer form of any_cast does not throw.
const std::shared_ptr<FadeMaterials>* kept_materials(const Ogre::UserObjectBindings& object)
{
    return Ogre::any_cast<std::shared_ptr<FadeMaterials>>(&object.getUserAny(kept_key));
}

} // namespace

std::string fade_clone_name(const std::string& source, const std::string& separator)
{
    // The counter only grows, so a name that was skipped because it exists is never tried again.
    static std::uint64_t counter = 0;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    std::string name;
    do
        name = source + separator + std::to_string(++counter);
    while (materials.resourceExists(name, Ogre::RGN_AUTODETECT));
    return name;
}

void prepare_fade_clone(const Ogre::MaterialPtr& clone)
{
    for (Ogre::Technique* technique : clone->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses()) {
            pass->setDepthWriteEnabled(false);
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        }
}

FadeMaterials::FadeMaterials(std::vector<part> parts)
    : entries(std::move(parts))
{
}

FadeMaterials::~FadeMaterials()
{
    for (part& entry : entries)
        entry.clone.remove(__func__);
}

std::shared_ptr<FadeMaterials> FadeMaterials::start(Ogre::UserObjectBindings& object,
                                                    const std::vector<Ogre::MaterialPtr>& shown, const maker& make)
{
    const std::shared_ptr<FadeMaterials>* kept = kept_materials(object);
    std::shared_ptr<FadeMaterials> materials;
    if (kept && *kept) {
        const std::vector<part>& parts = (*kept)->parts();
        // Compares materials element by element; a different count means the object was given
        // other materials.
        bool shows_clones = shown.size() == parts.size();
        for (std::size_t i = 0; shows_clones && i < parts.size(); ++i)
            shows_clones = shown[i] == parts[i].clone;
        // Materials that no fade holds and the object no longer shows (it
        // was given others meanwhile) are stale: they go here.
        if ((*kept)->fades > 0 || shows_clones)
            materials = *kept;
    }
    if (!materials) {
        materials = std::make_shared<FadeMaterials>(make());
        object.setUserAny(kept_key, Ogre::Any(materials));
    }
    // Counted for reused and new sets alike, so each start is matched by one stop or finish.
    ++materials->fades;
    return materials;
}

bool FadeMaterials::finish(Ogre::UserObjectBindings& object)
{
    stop();
    if (fades > 0)
        return false;
    const std::shared_ptr<FadeMaterials>* kept = kept_materials(object);
    // Erased only while the object still keeps this very set, not a newer one that replaced it.
    if (kept && kept->get() == this)
        object.eraseUserAny(kept_key);
    return true;
}

void FadeMaterials::stop()
{
    // Guarded so that stop after finish, or a second stop, cannot wrap the unsigned count.
    if (fades > 0)
        --fades;
}

} // namespace Interpolation
