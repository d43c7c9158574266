#include "interpolation/fade_clones.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>

#include <cstdint>

namespace Interpolation {

std::string fade_clone_name(const std::string& source, const std::string& separator)
{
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

bool remove_fade_clone(Ogre::MaterialPtr& clone)
{
    if (!clone)
        return false;
    const std::string name = clone->getName();
    const std::string group = clone->getGroup();
    clone.reset();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Something else may have removed it already; the engine refuses a
    // second removal.
    if (materials.resourceExists(name, group))
        materials.remove(name, group);
    return materials.resourceExists(name, group);
}

} // namespace Interpolation
