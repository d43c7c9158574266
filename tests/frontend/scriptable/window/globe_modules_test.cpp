// The Lua tables "devastation" and "overlays" over the fixture materials.

#include "globe_scripts.h"

#include <vector>

namespace {

using GlobeModulesTest = GlobeMaterialsSuite;

// A constant as all eight globe materials hold it on a pass.
struct held {
    // Name of the pass inside each globe material, handed to globe_materials::constant together
    // with the constant's name.
    const char* pass;
    const char* constant;
    // Compared exactly with the stored constant, so it must be the float the call writes: a
    // clamped 1.5 is held as 1, and 0.1f matches the single-precision value.
    float value;
};

// Each case runs one chunk on a new GlobeScripts, then checks in turn the global result, the
// captured error and warning text, and the listed constants on all eight globe materials.
TEST_F(GlobeModulesTest, CallsWriteTheirConstantsAndReportTheirErrors)
{
    // The cases are independent of one another; two-argument calls such as showIce(0.2, 0.9) show
    // that the second number is the one written.
    const struct {
        const char* chunk;       // sets `result` with what it reads back
        // The expected string value of the global result, or "" when the chunk fails first, since
        // global() gives "" for anything but a string; read through string.format('%.17g'), a
        // written 0.1 shows as 0.10000000149011612, the float it became.
        const char* result;
        const char* error;       // the end of the task's error line, or none
        const char* warning;     // the text of the one warning line, or none
        // Constants checked after the chunk; left empty where the chunk fails, or where nothing is
        // to be written, as for sampler names and undeclared names.
        std::vector<held> constants;
    } cases[] = {
        {"devastation.showIce(0.1) result = string.format('%.17g', devastation.getParam('showIce'))",
         "0.10000000149011612", nullptr, nullptr, {{"devastation", "showIce", 0.1f}}},
        {"devastation.showIce(0.2, 0.9) result = string.format('%.17g', devastation.getParam('showIce'))",
         "0.89999997615814209", nullptr, nullptr, {{"devastation", "showIce", 0.9f}}},
        {"devastation.showDesert(0.25) devastation.showAll() result = tostring(devastation.getParam('showDesert'))", "1",
         nullptr, nullptr, {{"devastation", "showIce", 1}, {"devastation", "showDesert", 1}}},
        {"devastation.showAll() devastation.hideAll() result = tostring(devastation.getParam('showIce'))", "0", nullptr,
         nullptr, {{"devastation", "showIce", 0}, {"devastation", "showDesert", 0}}},
        {"overlays.globeTemperature(1.5) result = tostring(devastation.getParam('globe_temp'))", "1", nullptr,
         "globeTemperature takes a value [0,1]. Passed value of 1.5 was invalid. Clamping.",
         {{"overlays", "globe_temp", 1}}},
        {"overlays.globeTemperature(-3) result = tostring(devastation.getParam('globe_temp'))", "0", nullptr,
         "globeTemperature takes a value [0,1]. Passed value of -3 was invalid. Clamping.",
         {{"overlays", "globe_temp", 0}}},
        {"overlays.globeTemperature(1) result = tostring(devastation.getParam('globe_temp'))", "1", nullptr, nullptr,
         {{"overlays", "globe_temp", 1}}},
        {"overlays.globeTemperature(0.5, 0) result = tostring(devastation.getParam('globe_temp'))", "0", nullptr, nullptr,
         {{"overlays", "globe_temp", 0}}},
        // Infinity is clamped like any value above 1; NaN can be neither.
        {"overlays.globeTemperature(math.huge) result = tostring(devastation.getParam('globe_temp'))", "1", nullptr,
         "globeTemperature takes a value [0,1]. Passed value of inf was invalid. Clamping.",
         {{"overlays", "globe_temp", 1}}},
        {"overlays.globeTemperature(0/0)", "", ":1: overlays.globeTemperature: value is not a finite number: nan",
         nullptr, {}},
        {"overlays.showDanger(1)", "", ":1: overlays.showDanger: expected boolean, got number", nullptr, {}},
        {"overlays.showTemperature()", "", ":1: overlays.showTemperature: expected boolean, got no value", nullptr,
         {}},
        {"overlays.showPopulation(false, true) result = tostring(devastation.getParam('showPopulation'))", "1", nullptr,
         nullptr, {{"overlays", "showPopulation", 1}}},
        {"overlays.showTemperature(true) overlays.showPopulation(true) overlays.showDanger(true) overlays.hide() "
         "result = tostring(devastation.getParam('showDanger'))",
         "0", nullptr, nullptr,
         {{"overlays", "showPopulation", 0}, {"overlays", "showTemperature", 0}, {"devastation", "showDanger", 0}}},
        {"devastation.showIce()", "", ":1: bad argument #-1 to 'showIce' (number expected, got no value)", nullptr,
         {}},
        {"overlays.globeTemperature('warm')", "",
         ":1: bad argument #-1 to 'globeTemperature' (number expected, got string)", nullptr, {}},
        {"overlays.updateParam('twinkleSize', 0.5) result = tostring(devastation.getParam('twinkleSize'))", "0.5", nullptr,
         nullptr, {{"overlays", "twinkleSize", 0.5f}}},
        // Nor does the name of a sampler, which is no float constant.
        {"overlays.updateParam('peopleMap', 1) devastation.updateParam('maskMap', 1) "
         "result = devastation.getParam('peopleMap') .. ' ' .. devastation.getParam('maskMap')",
         "0 0", nullptr, nullptr, {}},
        // A name the programs do not declare writes nothing and says nothing.
        {"devastation.updateParam('nam_desert', 1) result = tostring(devastation.getParam('nam_desert'))", "0", nullptr,
         nullptr, {}},
        {"result = tostring(devastation.getParam('neverWritten'))", "0", nullptr, "Unknown shader param neverWritten", {}},
        {"devastation.updateParam({}, 1)", "", ":1: bad argument #1 to 'updateParam' (string expected, got table)",
         nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        // A new instance per case gives a new scheduler, scene and output captures, so the errors
        // and warnings of one case never reach the next.
        GlobeScripts scripts;
        // One scheduler pass: a chunk that raises an error ends its task there, and the report
        // goes to standard error through task_error.
        scripts.run(c.chunk);
        EXPECT_EQ(c.result, scripts.global("result"));
        // Passing nullptr for error or warning demands that the matching capture is empty.
        scripts.expect_outcome(c.error, c.warning);
        // Materials are numbered 1 to 8 through globe_name, and each failure names the constant
        // and the material index.
        for (const held& h : c.constants)
            for (int index = 1; index <= 8; ++index)
                EXPECT_EQ(h.value, globe_materials::constant(globe_materials::globe_name(index), h.pass, h.constant))
                    << h.constant << " on material " << index;
    }
}

} // namespace
