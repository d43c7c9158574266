// The demo globe of the build tree's data: its scene, its materials and GPU
// programs with the constants the engine writes, and what those constants do
// to the rendered globe.

#include "scene_window_fixture.h"

#include "scene/placement.h"

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreEdgeListBuilder.h>
#include <OGRE/OgreEntity.h>
#include <OGRE/OgreGpuProgramParams.h>
#include <OGRE/OgreHardwarePixelBuffer.h>
#include <OGRE/OgreImage.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreRenderTexture.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreSubEntity.h>
#include <OGRE/OgreSubMesh.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreViewport.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The eight globe materials. The entity test expects the globe entity to have exactly this many
// sub-entities wearing these names in any order, and the constant and render tests write to every
// one of them.
const char* const globe_materials[] = {
    "globe/globe_test_map_1_m", "globe/globe_test_map_2_m", "globe/globe_test_map_3_m", "globe/globe_test_map_4_m",
    "globe/globe_test_map_5_m", "globe/globe_test_map_6_m", "globe/globe_test_map_7_m", "globe/globe_test_map_8_m",
};
// The four atmosphere variants. The constant test checks each of them, while the atmosphere render
// test puts them on the atmosphere entity one after another.
const char* const atmosphere_materials[] = {
    "globe/atmosphere", "globe/atmosphere_cloudless", "globe/atmosphere_atmosphereless", "globe/atmosphere_empty",
};
// Each name becomes the node "globe/region_<name>". The count must equal the number of "region"
// tags the loader recorded.
const char* const regions[] = {
    "africa", "east_asia", "europe", "latin_america", "middle_east", "north_america", "oceania", "south_asia",
};

// The fragment-program constants of one pass of a material.
Ogre::GpuProgramParametersSharedPtr fragment_params(const std::string& material, const std::string& technique,
                                                   const std::string& pass)
{
    // A missing material, technique or pass, or a pass without a fragment program, all give the
    // same null result, so callers need only one check.
    Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
    if (!found)
        return nullptr;
    Ogre::Technique* by_name = found->getTechnique(technique);
    Ogre::Pass* step = by_name ? by_name->getPass(pass) : nullptr;
    if (!step || !step->hasFragmentProgram())
        return nullptr;
    return step->getFragmentProgramParameters();
}

// The names of the node and all its descendants.
std::vector<std::string> node_names(const Ogre::Node& node)
{
    // Pre-order, depth first: the node's own name comes first, then each child's whole subtree in
    // child order.
    std::vector<std::string> names{node.getName()};
    for (std::uint16_t i = 0; i < node.numChildren(); ++i) {
        const std::vector<std::string> below = node_names(*node.getChild(i));
        names.insert(names.end(), below.begin(), below.end());
    }
    return names;
}

bool is_error(const std::string& line)
{
    // rfind with start position 0 can only match at the very beginning, so this tests for the
    // "Error" prefix. The other three phrases count anywhere in the line.
    return line.rfind("Error", 0) == 0 || line.find("is not supported") != std::string::npos ||
           line.find("compile error") != std::string::npos || line.find("link result") != std::string::npos;
}

TEST_F(SceneWindowTest, DemoGlobeLoadsWithoutErrorsAndHasItsNodes)
{
    // The scene loader's own errors are checked on their own so that a failure names that source.
    // The next check covers every other line that is_error flags.
    EXPECT_THAT(engine->log, Not(Contains(HasSubstr("[SceneLoader] Error"))));
    EXPECT_THAT(engine->log, Not(Contains(testing::Truly(is_error))));
    for (const char* node : {"globe/globe_rootNode", "globe/gcam_equNode", "globe/gcam_namNode", "globe/rcam_lamNode",
                             "globe/rcam_japNode", "globe/rcam_eurNode"})
        EXPECT_TRUE(engine->globe->hasSceneNode(node)) << node;
    // The picking and picture tests measure from this node's position to the globe centre at the
    // origin, so the node must not sit at the origin.
    EXPECT_NE(Ogre::Vector3::ZERO, engine->globe->getSceneNode("globe/gcam_equNode")->getPosition());
}

// Every region node lies unturned and unscaled on the globe's surface, on
// land of the globe's map, and is tagged "region".
TEST_F(SceneWindowTest, RegionNodesLieOnTheirLand)
{
    // The surface image comes from resource group "General". Its alpha channel tells land from sea
    // in the lookup at the end of the loop.
    Ogre::Image surface;
    surface.load("globe/globe_surface.png", "General");
    Ogre::SceneNode* root = engine->globe->getSceneNode("globe/globe_rootNode");
    const auto tagged = engine->globe_loader->tags.equal_range("region");
    // Exactly as many "region" tags as regions. Together with the any_of check per region, this
    // means each region is tagged and nothing else is.
    EXPECT_EQ(std::size(regions), std::size_t(std::distance(tagged.first, tagged.second)));
    for (const char* region : regions) {
        const std::string name = std::string("globe/region_") + region;
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->globe->hasSceneNode(name));
        const Ogre::SceneNode* node = engine->globe->getSceneNode(name);
        EXPECT_EQ(root, node->getParent());
        // Orientation is compared within 1e-4 radians, not exactly, because loaded quaternions
        // carry float error.
        EXPECT_TRUE(node->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-4f)));
        EXPECT_EQ(Ogre::Vector3::UNIT_SCALE, node->getScale());
        // The distance from the globe centre must be within 0.5 of the 500 radius this test takes
        // for the surface.
        EXPECT_NEAR(500.0, node->getPosition().length(), 0.5);
        EXPECT_TRUE(std::any_of(tagged.first, tagged.second, [&](const auto& tag) { return tag.second == name; }));

        // Direction to latitude and longitude: latitude comes from y alone. atan2(x, z) makes +z
        // longitude 0 and +x longitude +90 degrees.
        const Ogre::Vector3 at = node->getPosition().normalisedCopy();
        const double lat = Ogre::Radian(std::asin(at.y)).valueDegrees();
        const double lon = Ogre::Radian(std::atan2(at.x, at.z)).valueDegrees();
        // Equirectangular lookup: longitude -180..180 maps to columns 0..width and latitude
        // 90..-90 to rows 0..height. On a 2048x1024 map, latitude 0 and longitude 0 give pixel
        // (1024, 512).
        const auto x = static_cast<std::uint32_t>((lon + 180.0) / 360.0 * surface.getWidth());
        const auto y = static_cast<std::uint32_t>((90.0 - lat) / 180.0 * surface.getHeight());
        // Alpha above one half counts as land. On failure the message gives the coordinates that
        // landed on sea.
        EXPECT_GT(surface.getColourAt(x, y, 0).a, 0.5f) << "sea at " << lat << ", " << lon;
    }
}

// Every constant the engine writes must be declared, by name and with the stated type, in the
// fragment program of the given pass of every material in the group.
TEST_F(SceneWindowTest, MaterialsDeclareEveryConstantTheEngineWrites)
{
    // One row per pass: a material array with its length, technique, pass and expected constants.
    // A row with no constants only requires the pass to have a fragment program.
    const struct {
        const char* const* materials;
        std::size_t count;
        const char* technique;
        const char* pass;
        std::vector<std::pair<const char*, Ogre::GpuConstantType>> constants;
    } contract[] = {
        {globe_materials, std::size(globe_materials), "globe_shaders", "devastation",
         {{"showIce", Ogre::GCT_FLOAT1}, {"showDesert", Ogre::GCT_FLOAT1}, {"showDanger", Ogre::GCT_FLOAT1},
          {"showNight", Ogre::GCT_FLOAT1}}},
        {globe_materials, std::size(globe_materials), "globe_shaders", "overlays",
         {{"globe_temp", Ogre::GCT_FLOAT1}, {"showTemperature", Ogre::GCT_FLOAT1},
          {"showPopulation", Ogre::GCT_FLOAT1}, {"twinkleSize", Ogre::GCT_FLOAT1}}},
        {atmosphere_materials, std::size(atmosphere_materials), "atmosphere", "clouds",
         {{"gCloudPos", Ogre::GCT_FLOAT1}, {"cloudDirt", Ogre::GCT_FLOAT1}, {"dirtColour", Ogre::GCT_FLOAT3}}},
        {atmosphere_materials, std::size(atmosphere_materials), "atmosphere", "atmosphere_edge_hue_SHADER", {}},
    };
    for (const auto& part : contract) {
        for (std::size_t m = 0; m < part.count; ++m) {
            SCOPED_TRACE(std::string(part.materials[m]) + " " + part.technique + " " + part.pass);
            const Ogre::GpuProgramParametersSharedPtr params =
                fragment_params(part.materials[m], part.technique, part.pass);
            // ASSERT rather than EXPECT, because the constant lookups below would dereference a
            // null pointer.
            ASSERT_TRUE(params);
            for (const auto& [name, type] : part.constants) {
                // With false as its second argument the lookup returns null for an unknown name
                // instead of throwing, so the next assertion can report which name is missing.
                const Ogre::GpuConstantDefinition* constant = params->_findNamedConstantDefinition(name, false);
                ASSERT_NE(nullptr, constant) << name;
                EXPECT_EQ(type, constant->constType) << name;
            }
        }
    }
}

TEST_F(SceneWindowTest, EntitiesWearTheirMaterialsAndNoNameTheCodeMakesIsTaken)
{
    const Ogre::Entity* globe = engine->globe->getEntity("globe/globe");
    // Asserted so that a count mismatch stops the test before names are compared.
    ASSERT_EQ(std::size(globe_materials), globe->getNumSubEntities());
    std::vector<std::string> worn;
    for (std::size_t i = 0; i < globe->getNumSubEntities(); ++i)
        worn.push_back(globe->getSubEntity(i)->getMaterialName());
    // Unordered, because sub-entity order follows the mesh and not the array.
    EXPECT_THAT(worn, testing::UnorderedElementsAreArray(globe_materials));
    const Ogre::Entity* atmosphere = engine->globe->getEntity("globe/atmosphere");
    // Every atmosphere sub-entity starts out wearing the full atmosphere material. The variants
    // are put on only by code, as in the atmosphere render test.
    for (std::size_t i = 0; i < atmosphere->getNumSubEntities(); ++i)
        EXPECT_EQ("globe/atmosphere", atmosphere->getSubEntity(i)->getMaterialName());

    // None of these names may be taken in the loaded scene.
    for (const char* node : {"core", "satellite", "sun_node", "sun_core", "pan", "pan_target", "pan_target2",
                             "pan_target3", "ant_closup", "flyby", "intro_1", "intro_2", "intro_3"})
        EXPECT_FALSE(engine->globe->hasSceneNode(node)) << node;
    EXPECT_FALSE(engine->globe->hasLight("sun"));
    EXPECT_FALSE(engine->globe->hasCamera("main"));
    EXPECT_FALSE(engine->globe->hasCamera("intro"));
    // For every node named "X_<digits>", no node "X" may also exist. For example, a loaded
    // "flag_2" fails if a node "flag" is loaded too.
    const std::regex numbered("(.*)_[0-9]+");
    for (const std::string& name : node_names(*engine->globe->getRootSceneNode())) {
        std::smatch parts;
        if (std::regex_match(name, parts, numbered)) {
            EXPECT_FALSE(engine->globe->hasSceneNode(parts[1].str())) << name;
        }
    }
    // No loaded entity may have "pox" anywhere in its name.
    for (const auto& entity : engine->globe->getMovableObjects("Entity"))
        EXPECT_THAT(entity.first, Not(HasSubstr("pox")));
}

TEST_F(SceneWindowTest, MarkerIsAFlatDiscFacingPlusZ)
{
    // Existence is checked first, so that a missing mesh fails here instead of throwing from load.
    ASSERT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup("globe/marker.mesh"));
    const Ogre::MeshPtr marker = Ogre::MeshManager::getSingleton().load("globe/marker.mesh", "General");
    // Zero depth along z means the disc lies in the xy plane. A positive x size rules out an empty
    // mesh.
    EXPECT_FLOAT_EQ(0, marker->getBounds().getSize().z);
    EXPECT_GT(marker->getBounds().getSize().x, 0);
    ASSERT_EQ(1u, marker->getNumSubMeshes());
    EXPECT_EQ("globe/marker", marker->getSubMesh(0)->getMaterialName());
    Ogre::Entity* disc = engine->globe->createEntity("test_disc", "globe/marker.mesh");
    // Building the edge list yields one face normal per triangle. Each must have positive z, so
    // every triangle faces +z. The test entity is destroyed at the end so no extra entity remains
    // in the scene.
    disc->getMesh()->buildEdgeList();
    const Ogre::EdgeData* edges = disc->getMesh()->getEdgeList();
    ASSERT_FALSE(edges->triangleFaceNormals.empty());
    for (const Ogre::Vector4& normal : edges->triangleFaceNormals)
        EXPECT_GT(normal.z, 0.0f);
    engine->globe->destroyEntity(disc);
}

// A pick ray ends at the first object 1850 or farther away: from the equator
// camera node, the near sides of the atmosphere and of the globe and the
// globe's rim lie well within that, and the whole atmosphere is in view.
TEST_F(SceneWindowTest, PickingDistancesHoldFromTheEquatorCamera)
{
    // The length of the derived (world) position is the camera's distance from the globe centre at
    // the origin.
    const double distance = engine->globe->getSceneNode("globe/gcam_equNode")->_getDerivedPosition().length();
    const double globe = engine->globe->getEntity("globe/globe")->getBoundingRadius();
    const double atmosphere = engine->globe->getEntity("globe/atmosphere")->getBoundingRadius();
    // The near side of the atmosphere lies distance minus radius away, and it must be closer than
    // 1350, leaving a 500 margin. For example, a distance of 1200 and a radius of 550 give 650.
    EXPECT_LT(distance - atmosphere, 1850.0 - 500.0);
    // The tangent length sqrt(d*d - r*r) is the distance to the globe's rim, with a 300 margin.
    // For example, d = 1200 and r = 500 give about 1091, which is under 1550.
    EXPECT_LT(std::sqrt(distance * distance - globe * globe), 1850.0 - 300.0);
    // A fresh camera has the default vertical field of view, which GlobePicture also leaves
    // unchanged. asin(R/d) is the half-angle the atmosphere sphere subtends, and it must fit
    // within 95% of the half view.
    const Ogre::Radian half_view = Ogre::Camera("probe", nullptr).getFOVy() / 2.0f;
    EXPECT_LT(std::asin(atmosphere / distance), half_view.valueRadians() * 0.95);
}

// Renders a scene from its equator camera node into a texture.
class GlobePicture {
public:
    // The texture and camera have fixed names, so each test builds at most one picture at a time.
    explicit GlobePicture(Ogre::SceneManager& scene) : scene(scene)
    {
        texture = Ogre::TextureManager::getSingleton().createManual("globe_test_picture", "General", Ogre::TEX_TYPE_2D,
                                                                    width, height, 0, Ogre::PF_X8R8G8B8,
                                                                    Ogre::TU_RENDERTARGET);
        camera = scene.createCamera("globe_test_camera");
        camera->setNearClipDistance(5.0);
        // 400/300 gives 4:3, the texture's shape, so the picture is not stretched.
        camera->setAspectRatio(Ogre::Real(width) / Ogre::Real(height));
        // The camera takes the world position of the equator node and then aims at the globe
        // centre at the origin.
        placement::set_position(*camera, scene.getSceneNode("globe/gcam_equNode")->_getDerivedPosition());
        placement::look_at(*camera, Ogre::Vector3::ZERO);
        Ogre::RenderTexture* target = texture->getBuffer()->getRenderTarget();
        // A black background makes uncovered pixels read as 0.
        target->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Black);
        // Without auto-update, the texture is drawn only when render() calls update, so each
        // picture reflects the state at that call.
        target->setAutoUpdated(false);
    }
    ~GlobePicture()
    {
        // The camera and the texture made in the constructor are both released here, so the next
        // picture can reuse their names.
        scene.destroyCamera(camera);
        Ogre::TextureManager::getSingleton().remove(texture);
    }
    GlobePicture(const GlobePicture&) = delete;
    GlobePicture& operator=(const GlobePicture&) = delete;

    // The picture's pixels, 0xRRGGBB.
    std::vector<std::uint32_t> render() const
    {
        Ogre::RenderTexture* target = texture->getBuffer()->getRenderTarget();
        // update draws one frame with the current materials and constants. The copy then gives one
        // 32-bit value per pixel, 400 * 300 = 120000 in all.
        target->update();
        std::vector<std::uint32_t> pixels(std::size_t(width) * height);
        target->copyContentsToMemory(Ogre::Box(0, 0, width, height),
                                     Ogre::PixelBox(width, height, 1, Ogre::PF_X8R8G8B8, pixels.data()));
        return pixels;
    }

private:
    static constexpr std::uint32_t width = 400;
    static constexpr std::uint32_t height = 300;
    Ogre::SceneManager& scene;
    Ogre::TexturePtr texture;
    Ogre::Camera* camera = nullptr;
};

// The pixels whose colour differs by more than a little in some channel.
std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    // A pixel counts when any of its three colour bytes (bits 0-7, 8-15, 16-23) differs by more
    // than 6 out of 255. The top byte is ignored. For example, 0x102030 against 0x102038 differs
    // by 8 in the low byte and is counted. b must be at least as long as a.
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)) > 6) {
                ++count;
                // break makes each pixel count at most once, however many channels differ.
                break;
            }
        }
    }
    return count;
}

// One float constant of one pass of some materials, written with the
// engine's own call and put back as it was at the end.
class ConstantWrite {
public:
    // For each material, finds the pass's fragment parameters and saves the constant's current
    // value from its physical index. Only the first float is saved, which fits the float1
    // constants this is used for.
    ConstantWrite(const std::vector<std::string>& materials, const char* technique, const char* pass,
                  const char* name)
        : name(name)
    {
        for (const std::string& material : materials) {
            params.push_back(fragment_params(material, technique, pass));
            const Ogre::GpuConstantDefinition& constant = params.back()->getConstantDefinition(name);
            saved.push_back(*params.back()->getFloatPointer(constant.physicalIndex));
        }
    }
    ~ConstantWrite()
    {
        // Restores every saved value when the scope ends, including when an ASSERT returns early,
        // so later renders and tests see the loaded values.
        for (std::size_t i = 0; i < params.size(); ++i)
            params[i]->setNamedConstant(name, saved[i]);
    }
    ConstantWrite(const ConstantWrite&) = delete;
    ConstantWrite& operator=(const ConstantWrite&) = delete;

    // Writes the same value into the named constant of every collected material.
    void set(float value) const
    {
        for (const Ogre::GpuProgramParametersSharedPtr& set : params)
            set->setNamedConstant(name, value);
    }

private:
    std::string name;
    std::vector<Ogre::GpuProgramParametersSharedPtr> params;
    std::vector<float> saved;
};

TEST_F(SceneWindowTest, EachSwitchChangesTheRenderedGlobe)
{
    // The switch table holds references to these vectors, so they must outlive it. Copying the
    // names into vectors lets each row refer to a whole group.
    const std::vector<std::string> globe(std::begin(globe_materials), std::end(globe_materials));
    const std::vector<std::string> atmosphere{"globe/atmosphere"};
    const struct {
        const std::vector<std::string>& materials;
        const char* technique;
        const char* pass;
        const char* name;
        float on;
        // A constant that must be 1 for this one to show, or null.
        const char* partner;
    } switches[] = {
        {globe, "globe_shaders", "devastation", "showIce", 1, nullptr},
        {globe, "globe_shaders", "devastation", "showDesert", 1, nullptr},
        {globe, "globe_shaders", "devastation", "showDanger", 1, nullptr},
        {globe, "globe_shaders", "devastation", "showNight", 1, nullptr},
        {globe, "globe_shaders", "overlays", "showTemperature", 1, nullptr},
        {globe, "globe_shaders", "overlays", "globe_temp", 1, "showTemperature"},
        {globe, "globe_shaders", "overlays", "showPopulation", 1, nullptr},
        {globe, "globe_shaders", "overlays", "twinkleSize", 1, nullptr},
        {atmosphere, "atmosphere", "clouds", "gCloudPos", 0.5, nullptr},
        {atmosphere, "atmosphere", "clouds", "cloudDirt", 1, nullptr},
    };
    // Clouds tinted towards a colour far from white.
    const Ogre::GpuProgramParametersSharedPtr clouds = fragment_params("globe/atmosphere", "atmosphere", "clouds");
    // The three floats of dirtColour are saved through its physical index and put back after the
    // loop. The strong tint (0.6, 0.3, 0.1) makes a cloudDirt change visible on the clouds. Only
    // "globe/atmosphere" is tinted, which is the material the atmosphere entity wears.
    const Ogre::GpuConstantDefinition& dirt = clouds->getConstantDefinition("dirtColour");
    const Ogre::Vector3 dirt_before(clouds->getFloatPointer(dirt.physicalIndex));
    clouds->setNamedConstant("dirtColour", Ogre::Vector3(0.6f, 0.3f, 0.1f));

    // One picture camera and texture serve every switch.
    const GlobePicture picture(*engine->globe);
    for (const auto& entry : switches) {
        SCOPED_TRACE(entry.name);
        // globe_temp shows only while showTemperature is 1. The partner is therefore set to 1
        // first, and it stays so until the end of the iteration, when its saved value is restored.
        std::unique_ptr<ConstantWrite> partner;
        if (entry.partner) {
            partner = std::make_unique<ConstantWrite>(entry.materials, entry.technique, entry.pass, entry.partner);
            partner->set(1);
        }
        const ConstantWrite write(entry.materials, entry.technique, entry.pass, entry.name);
        // The "off" picture is taken at 0 and compared against the row's "on" value. More than 100
        // of the 120000 pixels must change.
        write.set(0);
        const std::vector<std::uint32_t> off = picture.render();
        write.set(entry.on);
        EXPECT_GT(differing(off, picture.render()), 100u);
    }
    clouds->setNamedConstant("dirtColour", dirt_before);
}

TEST_F(SceneWindowTest, AtmosphereVariantsDrawNoCloudsOrNoRim)
{
    Ogre::Entity& shell = *engine->globe->getEntity("globe/atmosphere");
    const GlobePicture picture(*engine->globe);
    // Puts the given material on the whole atmosphere entity and renders one picture.
    const auto wearing = [&](const char* material) {
        shell.setMaterialName(material);
        return picture.render();
    };
    const std::vector<std::uint32_t> full = wearing("globe/atmosphere");
    const std::vector<std::uint32_t> cloudless = wearing("globe/atmosphere_cloudless");
    const std::vector<std::uint32_t> airless = wearing("globe/atmosphere_atmosphereless");
    const std::vector<std::uint32_t> empty = wearing("globe/atmosphere_empty");
    // The loaded material and visibility are put back, so the state matches what the other tests
    // expect.
    shell.setMaterialName("globe/atmosphere");
    shell.setVisible(false);
    const std::vector<std::uint32_t> bare = picture.render();
    shell.setVisible(true);

    // The cloudless variant keeps only the rim and the atmosphereless variant only the clouds.
    // Each variant must differ from the full one and from the bare globe, with clouds changing
    // more pixels than the rim. The empty variant must draw nothing beyond the hidden shell.
    EXPECT_GT(differing(full, cloudless), 1000u);
    EXPECT_GT(differing(full, airless), 200u);
    EXPECT_GT(differing(cloudless, bare), 200u);
    EXPECT_GT(differing(airless, bare), 1000u);
    EXPECT_EQ(0u, differing(empty, bare));
}

} // namespace
