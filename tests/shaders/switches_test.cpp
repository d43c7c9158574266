// The devastation and overlay switches: which constant each writes, through
// which pass, with which value.

#include "globe_window.h"
#include "shaders/devastation.h"
#include "shaders/overlays.h"
#include "shaders/shaders.h"

#include <functional>
#include <vector>

namespace {

using SwitchTest = GlobeWindow;

// One expected write: after a switch runs, `constant` must hold `value` on `pass` of all eight
// globe materials and in the value that devastation::getParam answers.
struct write {
    const char* pass;
    const char* constant;
    float value;
};

// Each case primes its constants to 0.5 through shaders::updateParam, runs the switch, then reads
// each listed constant back from materials 1 to 8 and by name. For example, hide must zero
// showPopulation and showTemperature on the overlays pass and showDanger on the devastation pass.
TEST_F(SwitchTest, EachSwitchWritesItsConstantsThroughItsPass)
{
    const struct {
        const char* label;
        std::function<void()> call;
        std::vector<write> writes;
    } cases[] = {
        {"showIce", [] { devastation::showIce(0.25f); }, {{"devastation", "showIce", 0.25f}}},
        {"showDesert", [] { devastation::showDesert(2.5f); }, {{"devastation", "showDesert", 2.5f}}},
        {"showAll", devastation::showAll, {{"devastation", "showIce", 1}, {"devastation", "showDesert", 1}}},
        {"hideAll", devastation::hideAll, {{"devastation", "showIce", 0}, {"devastation", "showDesert", 0}}},
        {"devastation::updateParam", [] { devastation::updateParam("common", 0.1); },
         {{"devastation", "common", 0.1f}}},
        {"globeTemperature", [] { overlays::globeTemperature(-3); }, {{"overlays", "globe_temp", -3}}},
        {"showTemperature", [] { overlays::showTemperature(true); }, {{"overlays", "showTemperature", 1}}},
        {"showPopulation", [] { overlays::showPopulation(true); }, {{"overlays", "showPopulation", 1}}},
        {"showDanger on", [] { overlays::showDanger(true); }, {{"devastation", "showDanger", 1}}},
        {"showDanger off", [] { overlays::showDanger(false); }, {{"devastation", "showDanger", 0}}},
        {"hide", overlays::hide,
         {{"overlays", "showPopulation", 0}, {"overlays", "showTemperature", 0}, {"devastation", "showDanger", 0}}},
        {"overlays::updateParam", [] { overlays::updateParam("common", 0.3); }, {{"overlays", "common", 0.3f}}},
    };
    // Every case runs on the same fixture, so a case only proves its own writes because of the
    // priming below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A value that no case writes, so that each write shows.
        for (const write& w : c.writes)
            shaders::updateParam(w.constant, 0.5f, w.pass == std::string("overlays") ? shaders::getOverlayParams
                                                                                     : shaders::getDevastationParams);
        c.call();
        for (const write& w : c.writes) {
            // Every globe material is read, not just the first, so a write that stops partway
            // fails with the index of the first material it missed.
            for (int index = 1; index <= 8; ++index)
                EXPECT_EQ(w.value, globe_materials::constant(globe_materials::globe_name(index), w.pass, w.constant))
                    << w.constant << " on material " << index;
            // The remembered value is read by constant name alone, whichever pass the constant
            // went to.
            EXPECT_EQ(w.value, devastation::getParam(w.constant)) << w.constant;
        }
    }
}

} // namespace
