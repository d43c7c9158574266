/*
 * Chooses one of four atmosphere materials by two flags and reaches the GPU parameters of the
 * "clouds" pass of its "atmosphere" technique. getCloudParams goes through getAtmosphereMaterial,
 * so a missing material is warned about and thrown. findCloudParams hands only the material's name
 * to getGpuParams.
 */
#include "shaders/shaders.h"

#include "core/logging.h"

#include <OGRE/OgreMaterialManager.h>

#include <stdexcept>

namespace shaders {
namespace {

// The atmosphere material by [atmosphere shown][clouds shown].
const std::string atmosphere_materials[2][2] = {
    {"globe/atmosphere_empty", "globe/atmosphere_atmosphereless"},
    {"globe/atmosphere_cloudless", "globe/atmosphere"},
};

const std::string atmosphere_technique = "atmosphere";
const std::string clouds_pass = "clouds";

} // namespace

Ogre::MaterialPtr getAtmosphereMaterial(bool atmosphere, bool clouds)
{
    // The flags index as 0 or 1, so atmosphere=true with clouds=false gives
    // "globe/atmosphere_cloudless".
    Ogre::MaterialPtr material =
        Ogre::MaterialManager::getSingleton().getByName(atmosphere_materials[atmosphere][clouds]);
    // A null pointer means no material of that name is registered.
    if (!material) {
        static const char* const text = "! Unable to get atmosphere material.";
        VRDN_WARNING << text;
        throw std::runtime_error(text);
    }
    return material;
}

Ogre::GpuProgramParametersPtr getCloudParams(bool atmosphere, bool clouds)
{
    return getGpuParams(getAtmosphereMaterial(atmosphere, clouds), atmosphere_technique, clouds_pass);
}

Ogre::GpuProgramParametersPtr findCloudParams(bool atmosphere, bool clouds)
{
    return getGpuParams(atmosphere_materials[atmosphere][clouds], atmosphere_technique, clouds_pass);
}

} // namespace shaders
