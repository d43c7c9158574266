/*
 * Builds GLSL fragment programs and materials in the default resource group: eight globe
 * materials, each with a devastation and an overlays pass, and four atmosphere materials with a
 * clouds pass. make_all makes the programs first and generates each one's source from the table,
 * so that every declared uniform stays live. It skips anything that already exists, so it can run
 * again and remake a material that remove_material took out. params, constant and vector_constant
 * then read a pass's fragment parameters back by material and pass name.
 */
#include "support/globe_materials.h"

#include <OGRE/OgreGpuProgramParams.h>
#include <OGRE/OgreHighLevelGpuProgram.h>
#include <OGRE/OgreHighLevelGpuProgramManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>

namespace globe_materials {
namespace {

const std::string& group()
{
    return Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
}

// The fragment programs, by name, with the float (and vec3 and sampler)
// uniforms they declare.
struct program_row {
    const char* name;
    // Up to seven names; unused slots are null, and the first null ends the list in
    // program_source.
    const char* floats[7];
    const char* vector;
    const char* sampler;
};

constexpr program_row programs[] = {
    {"test/devastation",
     {"showIce", "showDesert", "showDanger", "showNight", "common", "toxic_level"},
     nullptr,
     "maskMap"},
    {"test/devastation_more",
     {"showIce", "showDesert", "showDanger", "showNight", "common", "toxic_level", "skipsFourth"},
     nullptr,
     "maskMap"},
    {"test/overlays",
     {"globe_temp", "showTemperature", "showPopulation", "twinkleSize", "common"},
     nullptr,
     "peopleMap"},
    {"test/clouds", {"gCloudPos", "cloudDirt"}, "dirtColour", nullptr},
};

// GLSL 1.20 that uses every uniform, so that none is optimised away.
std::string program_source(const program_row& row)
{
    // sum starts at "0.0" so that each uniform is appended as " + name". For example, test/clouds
    // gives 0.0 + gCloudPos + cloudDirt + dirtColour.x.
    std::string declarations, sum = "0.0";
    for (const char* name : row.floats) {
        // Only test/devastation_more fills all seven slots; every other row stops at its first
        // null slot.
        if (!name)
            break;
        declarations += std::string("uniform float ") + name + ";\n";
        sum += std::string(" + ") + name;
    }
    if (row.vector) {
        declarations += std::string("uniform vec3 ") + row.vector + ";\n";
        sum += std::string(" + ") + row.vector + ".x";
    }
    if (row.sampler) {
        declarations += std::string("uniform sampler2D ") + row.sampler + ";\n";
        // The sampler is read at the texture's centre, so that it counts as used.
        sum += std::string(" + texture2D(") + row.sampler + ", vec2(0.5)).x";
    }
    return "#version 120\n" + declarations + "void main() { gl_FragColor = vec4(" + sum + "); }\n";
}

constexpr const char* atmosphere_names[] = {
    "globe/atmosphere",
    "globe/atmosphere_cloudless",
    "globe/atmosphere_atmosphereless",
    "globe/atmosphere_empty",
};

} // namespace

// Creates the material, names its first technique, and gives it the listed passes in order, each
// with its fragment program when one is named. It then loads the material.
Ogre::MaterialPtr make_material(const std::string& name, const std::string& technique,
                                std::initializer_list<pass_row> passes)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, group());
    Ogre::Technique* made = material->getTechnique(0);
    made->setName(technique);
    // Clears whatever passes the technique holds, so that only the listed ones remain.
    made->removeAllPasses();
    for (const pass_row& row : passes) {
        Ogre::Pass* pass = made->createPass();
        pass->setName(row.name);
        if (row.program)
            pass->setFragmentProgram(row.program);
    }
    material->load();
    return material;
}

std::string globe_name(int index)
{
    // For example, index 5 gives globe/globe_test_map_5_m, the name that the missing-material
    // message quotes.
    return "globe/globe_test_map_" + std::to_string(index) + "_m";
}

void make_globe_material(int index)
{
    // Material 4 alone gets test/devastation, which lacks skipsFourth, so a write through the
    // devastation pass finds that constant missing at material 4.
    make_material(globe_name(index), "globe_shaders",
                  {{"devastation", index == 4 ? "test/devastation" : "test/devastation_more"},
                   {"overlays", "test/overlays"}});
}

void make_atmosphere_material(const std::string& name)
{
    make_material(name, "atmosphere", {{"clouds", "test/clouds"}});
}

// Programs come before materials because each pass names its program.
void make_all()
{
    Ogre::HighLevelGpuProgramManager& program_manager = Ogre::HighLevelGpuProgramManager::getSingleton();
    for (const program_row& row : programs) {
        if (program_manager.resourceExists(row.name, group()))
            continue;
        Ogre::HighLevelGpuProgramPtr program =
            program_manager.createProgram(row.name, group(), "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
        program->setSource(program_source(row));
        program->load();
    }
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (int index = 1; index <= 8; ++index)
        if (!materials.resourceExists(globe_name(index), group()))
            make_globe_material(index);
    for (const char* name : atmosphere_names)
        if (!materials.resourceExists(name, group()))
            make_atmosphere_material(name);
}

void remove_material(const std::string& name)
{
    Ogre::MaterialManager::getSingleton().remove(name, group());
}

// The material, technique 0 and the pass are dereferenced without checks, so all of them must
// exist.
Ogre::GpuProgramParametersPtr params(const std::string& material, const std::string& pass)
{
    return Ogre::MaterialManager::getSingleton()
        .getByName(material, group())
        ->getTechnique(0)
        ->getPass(pass)
        ->getFragmentProgramParameters();
}

float constant(const std::string& material, const std::string& pass, const std::string& name)
{
    const Ogre::GpuProgramParametersPtr set = params(material, pass);
    // Finds the constant's physical index in the pass's float buffer and reads the single float
    // there; `name` must be a declared constant.
    return *set->getFloatPointer(set->getConstantDefinition(name).physicalIndex);
}

Ogre::Vector3 vector_constant(const std::string& material, const std::string& pass, const std::string& name)
{
    const Ogre::GpuProgramParametersPtr set = params(material, pass);
    // Builds the vector from the three consecutive floats that start at the constant's index.
    return Ogre::Vector3(set->getFloatPointer(set->getConstantDefinition(name).physicalIndex));
}

} // namespace globe_materials
