/*
 * Wrappers that write the devastation shader's constants as floats through shaders::updateParam,
 * with getDevastationParams as the parameter source, and read them back through shaders::getParam.
 */
#include "shaders/devastation.h"

#include "shaders/shaders.h"

namespace devastation {

void updateParam(const std::string& name, double value)
{
    shaders::updateParam(name, static_cast<float>(value), shaders::getDevastationParams);
}

float getParam(const std::string& name)
{
    return shaders::getParam(name);
}

void showIce(float amount)
{
    updateParam("showIce", amount);
}

void showDesert(float amount)
{
    updateParam("showDesert", amount);
}

void showAll()
{
    // Full amounts are 1 and none is 0, for both constants alike.
    showIce(1.0f);
    showDesert(1.0f);
}

void hideAll()
{
    showIce(0.0f);
    showDesert(0.0f);
}

} // namespace devastation
