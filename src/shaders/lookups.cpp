/*
 * Finds the fragment-program parameter set of one pass of a material by walking material,
 * technique, pass, fragment program and parameters by name on every call. Each step that finds
 * nothing hands off to `missing`, which logs only when detail::first_failure reports the run's
 * first failure, and returns null. Every kind of gap therefore reaches the caller as the same
 * null. The two getGpuParams overloads differ only in how the material is obtained.
 * getDevastationParams and getOverlayParams fix the technique "globe_shaders" and one pass name
 * each.
 */
#include "shaders/shaders.h"

#include "core/logging.h"
#include "shaders/detail/state.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>

namespace shaders {
namespace {

// Reports the first missing piece of a look-up, if it is the first failure
// of the run, and gives the null set.
Ogre::GpuProgramParametersPtr missing(const char* piece, const std::string& path)
{
    // first_failure marks the failure as seen even when it reports an earlier one, so after any
    // failure this stays silent for the rest of the run.
    if (detail::first_failure())
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "getGpuParams")
            << "! Unable to set shader parameters; missing " << piece << ". Does " << path << " exist?";
    return nullptr;
}

// "<material> material->technique[->pass]", as the messages name a piece.
std::string path(const Ogre::Material& material, const std::string& technique, const std::string& pass = "")
{
    // For example, material "globe/m", technique "globe_shaders" and pass "overlays" give "globe/m
    // material->globe_shaders->overlays".
    std::string text = material.getName() + " material->" + technique;
    if (!pass.empty())
        text += "->" + pass;
    return text;
}

// The steps past the material look-up; `asked` is the name a missing
// material was asked for by.
Ogre::GpuProgramParametersPtr find_params(const Ogre::Material* material, const std::string& asked,
                                          const std::string& technique, const std::string& pass)
{
    // No Material object exists to name here, so the message uses the name the caller asked for
    // instead.
    if (!material)
        return missing("material", asked + " material");
    const Ogre::Technique* found_technique = material->getTechnique(technique);
    if (!found_technique)
        return missing("technique", path(*material, technique));
    const Ogre::Pass* found_pass = found_technique->getPass(pass);
    if (!found_pass)
        return missing("pass", path(*material, technique, pass));
    // A pass without a fragment program has no fragment parameters, so this is checked before
    // fetching them.
    if (!found_pass->hasFragmentProgram())
        return missing("frag program", path(*material, technique, pass) + "->*frag program*");
    Ogre::GpuProgramParametersPtr params = found_pass->getFragmentProgramParameters();
    if (!params)
        return missing("frag/geom program parameters", path(*material, technique, pass) + "->*frag/geom program*");
    return params;
}

// The one technique that holds both globe passes.
const std::string globe_technique = "globe_shaders";

} // namespace

Ogre::GpuProgramParametersPtr getGpuParams(const std::string& material, const std::string& technique,
                                           const std::string& pass)
{
    // getByName gives an empty pointer for an unknown name, and get() turns it into the null that
    // find_params reports as a missing material.
    return find_params(Ogre::MaterialManager::getSingleton().getByName(material).get(), material, technique, pass);
}

Ogre::GpuProgramParametersPtr getGpuParams(const Ogre::MaterialPtr& material, const std::string& technique,
                                           const std::string& pass)
{
    // The caller gave no name, so a null MaterialPtr is reported with an empty name before "
    // material".
    return find_params(material.get(), "", technique, pass);
}

Ogre::GpuProgramParametersPtr getDevastationParams(const std::string& material)
{
    static const std::string pass = "devastation";
    return getGpuParams(material, globe_technique, pass);
}

Ogre::GpuProgramParametersPtr getOverlayParams(const std::string& material)
{
    static const std::string pass = "overlays";
    return getGpuParams(material, globe_technique, pass);
}

} // namespace shaders
