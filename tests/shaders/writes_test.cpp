// Writing constants into the eight globe materials and reading them back.

#include "globe_window.h"
#include "shaders/shaders.h"
#include "support/test_support.h"

namespace {

using WriteTest = GlobeWindow;

// The constant on the pass of globe materials 1 to 8, in order.
std::vector<float> on_globe(const char* pass, const char* name, std::initializer_list<int> indices)
{
    std::vector<float> values;
    for (int index : indices)
        values.push_back(globe_materials::constant(globe_materials::globe_name(index), pass, name));
    return values;
}

std::vector<float> on_globe(const char* pass, const char* name)
{
    return on_globe(pass, name, {1, 2, 3, 4, 5, 6, 7, 8});
}

// A single updateParam call reaches all eight materials and the value remembered by name.
TEST_F(WriteTest, AllEightMaterialsTakeTheValueAndItReadsBack)
{
    shaders::updateParam("showIce", 0.5f, shaders::getDevastationParams);
    EXPECT_EQ(std::vector<float>(8, 0.5f), on_globe("devastation", "showIce"));
    EXPECT_EQ(0.5f, shaders::getParam("showIce"));

    // One memory by constant name, whichever pass received the value.
    shaders::updateParam("common", 0.25f, shaders::getDevastationParams);
    shaders::updateParam("common", 0.75f, shaders::getOverlayParams);
    EXPECT_EQ(0.75f, shaders::getParam("common"));
    // The devastation pass keeps 0.25: the later write goes through getOverlayParams and so
    // touches only the overlays pass.
    EXPECT_EQ(std::vector<float>(8, 0.25f), on_globe("devastation", "common"));
    EXPECT_EQ(std::vector<float>(8, 0.75f), on_globe("overlays", "common"));
}

// Materials 5 to 8 get 0.25 directly. Material 4's devastation program declares no skipsFourth, so
// the later write of 0.5 reaches 1 to 3, stops at 4 and leaves 5 to 8 at 0.25. The name still
// remembers 0.5, and nothing is logged.
TEST_F(WriteTest, WritingStopsAtTheFirstMaterialThatLacksTheConstant)
{
    for (int index : {5, 6, 7, 8})
        shaders::updateFragParam(globe_materials::params(globe_materials::globe_name(index), "devastation"),
                                 "skipsFourth", 0.25f);
    ClogCapture log;
    shaders::updateParam("skipsFourth", 0.5f, shaders::getDevastationParams);
    EXPECT_EQ(std::vector<float>(3, 0.5f), on_globe("devastation", "skipsFourth", {1, 2, 3}));
    EXPECT_EQ(std::vector<float>(4, 0.25f), on_globe("devastation", "skipsFourth", {5, 6, 7, 8}));
    EXPECT_EQ(0.5f, shaders::getParam("skipsFourth"));
    // A constant that a later material lacks is not reported, unlike a missing material.
    EXPECT_EQ("", log.text());
}

// globe_temp is declared only by the overlays program. Written through the devastation getter,
// material 1 already lacks it, so no material changes and nothing is remembered.
TEST_F(WriteTest, AConstantTheFirstMaterialLacksChangesNothing)
{
    shaders::updateParam("globe_temp", 0.25f, shaders::getOverlayParams);
    // Without this, the 0.25 remembered from the overlays write would be read below instead of the
    // 0.0 the failed write leaves.
    shaders::detail::reset();
    ClogCapture log;
    shaders::updateParam("globe_temp", 0.75f, shaders::getDevastationParams);
    EXPECT_EQ(std::vector<float>(8, 0.25f), on_globe("overlays", "globe_temp"));
    EXPECT_EQ(0.0f, shaders::getParam("globe_temp"));
    EXPECT_EQ("", log.text());
}

// maskMap and peopleMap are samplers in the generated programs. Writing one must leave every float
// constant as it was, make updateFragParam on material 1 answer false, remember nothing and log
// nothing.
TEST_F(WriteTest, ASamplerIsNoConstantToWriteAFloatInto)
{
    struct Case {
        const char* pass;
        const char* sampler;
        shaders::params_getter getter;
    };
    const Case cases[] = {
        {"devastation", "maskMap", shaders::getDevastationParams},
        {"overlays", "peopleMap", shaders::getOverlayParams},
    };
    // Every float constant of the pass, on the eight materials.
    const auto floats = [](const char* pass) {
        std::vector<float> values;
        for (int index = 1; index <= 8; ++index) {
            const Ogre::GpuProgramParametersPtr params =
                globe_materials::params(globe_materials::globe_name(index), pass);
            // The whole float buffer of each material is compared, so a write landing at any index
            // shows as a difference.
            const auto& list = params->getFloatConstantList();
            values.insert(values.end(), list.begin(), list.end());
        }
        return values;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sampler);
        const std::vector<float> before = floats(c.pass);
        ClogCapture log;
        shaders::updateParam(c.sampler, 1.0f, c.getter);
        EXPECT_FALSE(shaders::updateFragParam(c.getter(globe_materials::globe_name(1)), c.sampler, 1.0f));
        EXPECT_EQ(before, floats(c.pass));
        EXPECT_EQ(0.0f, shaders::getParam(c.sampler));
        EXPECT_EQ("", log.text());
    }
}

// With material 5 removed, the write of 1.0 reaches materials 1 to 4, stops at 5 and leaves 6 to 8
// at the earlier 0.25.
TEST_F(WriteTest, AMissingMaterialStopsTheWritesAndIsNamed)
{
    shaders::updateParam("showDesert", 0.25f, shaders::getDevastationParams);
    globe_materials::remove_material(globe_materials::globe_name(5));
    ClogCapture log;
    shaders::updateParam("showDesert", 1.0f, shaders::getDevastationParams);
    globe_materials::make_globe_material(5);
    EXPECT_EQ(std::vector<float>(4, 1.0f), on_globe("devastation", "showDesert", {1, 2, 3, 4}));
    EXPECT_EQ(std::vector<float>(3, 0.25f), on_globe("devastation", "showDesert", {6, 7, 8}));
    EXPECT_EQ(1.0f, shaders::getParam("showDesert"));
    EXPECT_NE(std::string::npos,
              log.text().find("missing material. Does globe/globe_test_map_5_m material exist?\n")) << log.text();
    // Exactly one newline: a single message for the write, however many materials it left
    // unwritten.
    EXPECT_EQ(1u, count_of(log.text(), "\n"));
}

} // namespace
