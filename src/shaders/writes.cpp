#include "shaders/shaders.h"

#include "core/logging.h"
#include "shaders/detail/state.h"

#include <OGRE/OgreGpuProgramParams.h>

namespace shaders {
namespace {

// True when the set exists and its programs declare the constant as a float
// one (or a float vector): a float written to a sampler or an integer would
// land in the slot of another constant. A failure is recorded without a word.
bool declares(const Ogre::GpuProgramParametersPtr& params, const std::string& name)
{
    const Ogre::GpuConstantDefinition* constant = params ? params->_findNamedConstantDefinition(name, false) : nullptr;
    if (constant && constant->isFloat())
        return true;
    detail::first_failure();
    return false;
}

} // namespace

const std::array<std::string, 8> meshes = {
    "globe/globe_test_map_1_m", "globe/globe_test_map_2_m", "globe/globe_test_map_3_m", "globe/globe_test_map_4_m",
    "globe/globe_test_map_5_m", "globe/globe_test_map_6_m", "globe/globe_test_map_7_m", "globe/globe_test_map_8_m",
};

bool updateFragParam(const Ogre::GpuProgramParametersPtr& params, const std::string& name, float value)
{
    if (!declares(params, name))
        return false;
    params->setNamedConstant(name, value);
    detail::param_values()[name] = value;
    return true;
}

bool updateFragParamVector(const Ogre::GpuProgramParametersPtr& params, const std::string& name,
                           const Ogre::Vector3& value)
{
    if (!declares(params, name))
        return false;
    params->setNamedConstant(name, value);
    return true;
}

void updateParam(const std::string& name, float value, const params_getter& getter)
{
    for (const std::string& material : meshes)
        if (!updateFragParam(getter(material), name, value))
            return;
}

float getParam(const std::string& name)
{
    const auto& values = detail::param_values();
    const auto found = values.find(name);
    if (found != values.end())
        return found->second;
    if (detail::first_failure())
        VRDN_WARNING << "Unknown shader param " << logging::excerpt(name);
    return 0.0f;
}

} // namespace shaders
