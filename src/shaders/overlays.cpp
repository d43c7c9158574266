#include "shaders/overlays.h"

#include "shaders/shaders.h"

namespace overlays {
namespace {

float flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

} // namespace

void updateParam(const std::string& name, double value)
{
    shaders::updateParam(name, static_cast<float>(value), shaders::getOverlayParams);
}

void globeTemperature(double value)
{
    updateParam("globe_temp", value);
}

void showTemperature(bool on)
{
    updateParam("showTemperature", flag(on));
}

void showPopulation(bool on)
{
    updateParam("showPopulation", flag(on));
}

// The danger zones belong to the overlays but are drawn by the pass "devastation".
void showDanger(bool on)
{
    shaders::updateParam("showDanger", flag(on), shaders::getDevastationParams);
}

void hide()
{
    showPopulation(false);
    showTemperature(false);
    showDanger(false);
}

} // namespace overlays
