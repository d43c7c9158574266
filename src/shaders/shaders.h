#ifndef VRDN_SHADERS_SHADERS_H
#define VRDN_SHADERS_SHADERS_H

// The one place where the engine writes named constants into the fragment
// programs of the globe and its atmosphere. The globe wears eight materials
// whose technique "globe_shaders" has the passes "devastation" and
// "overlays"; the atmosphere wears one of four materials, chosen by two
// switches, whose technique "atmosphere" has the pass "clouds".
//
// Nothing is cached: every call looks materials, techniques and passes up
// again by name. The last float written under each constant name is kept so
// that scripts can read it back. Missing pieces of the data are reported at
// most once per run, as one warning line, and only if no failure (a silent
// failed write included) came before.

#include <OGRE/OgrePrerequisites.h>
#include <OGRE/OgreSharedPtr.h>

#include <array>
#include <functional>
#include <string>

namespace shaders {

// The eight globe materials, in writing order.
extern const std::array<std::string, 8> meshes;

// The fragment-program parameters of a pass, found by material, technique
// and pass name; null (after the one warning of the run) when a piece is missing.
Ogre::GpuProgramParametersPtr getGpuParams(const std::string& material, const std::string& technique,
                                           const std::string& pass);
Ogre::GpuProgramParametersPtr getGpuParams(const Ogre::MaterialPtr& material, const std::string& technique,
                                           const std::string& pass);

// The passes "devastation" and "overlays" of the globe material `material`.
Ogre::GpuProgramParametersPtr getDevastationParams(const std::string& material);
Ogre::GpuProgramParametersPtr getOverlayParams(const std::string& material);

// The atmosphere material for the two switches. A missing one logs
// "! Unable to get atmosphere material." on every call and throws that text
// as std::runtime_error.
Ogre::MaterialPtr getAtmosphereMaterial(bool atmosphere, bool clouds);

// The pass "clouds" of the atmosphere material for the two switches: through
// getAtmosphereMaterial (so a missing material throws), or, for the frame
// step, looked up by name like any pass (a missing material is one more
// failed look-up and gives null).
Ogre::GpuProgramParametersPtr getCloudParams(bool atmosphere, bool clouds);
Ogre::GpuProgramParametersPtr findCloudParams(bool atmosphere, bool clouds);

// Write one constant; false, with nothing written or kept and nothing
// logged, when the set is null or its programs do not declare the name as a
// float constant (a sampler, say, counts as undeclared).
// Only float values are kept for getParam.
bool updateFragParam(const Ogre::GpuProgramParametersPtr& params, const std::string& name, float value);
bool updateFragParamVector(const Ogre::GpuProgramParametersPtr& params, const std::string& name,
                           const Ogre::Vector3& value);

// A getter of one pass of a globe material, by material name.
using params_getter = std::function<Ogre::GpuProgramParametersPtr(const std::string&)>;

// Writes the float constant on the eight globe materials in order through
// the pass that `getter` gives, stopping at the first material that fails.
void updateParam(const std::string& name, float value, const params_getter& getter);

// The last float written under `name` by this module; 0 (after the one
// warning of the run) for a name never written.
float getParam(const std::string& name);

} // namespace shaders

#endif
