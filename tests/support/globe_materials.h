#ifndef VRDN_TESTS_SUPPORT_GLOBE_MATERIALS_H
#define VRDN_TESTS_SUPPORT_GLOBE_MATERIALS_H

// Small stand-ins for the globe's and the atmosphere's materials, with tiny
// GLSL fragment programs that declare the constants the engine writes. They
// need the GL window of gl_window.h (named constants come from compiled
// programs). Made in code, so that a test can leave out or break one piece.
// A program that uses them compiles globe_materials.cpp.

#include <OGRE/OgrePrerequisites.h>
#include <OGRE/OgreSharedPtr.h>

#include <initializer_list>
#include <string>

namespace globe_materials {

// One pass: its name and fragment program (none when null).
struct pass_row {
    const char* name;
    const char* program;
};

// A material whose one technique is named `technique`, with the passes; the
// programs are "test/devastation" (the globe's constants, a constant of the
// scripts' own, "toxic_level", and the sampler "maskMap"),
// "test/devastation_more" (one more, "skipsFourth"), "test/overlays" (with
// the sampler "peopleMap") and "test/clouds", each also declaring "common"
// but the last.
Ogre::MaterialPtr make_material(const std::string& name, const std::string& technique,
                                std::initializer_list<pass_row> passes);

// Globe material `index` (1 to 8): its name, and the material with its two
// passes; every material but the fourth declares "skipsFourth".
std::string globe_name(int index);
void make_globe_material(int index);

// An atmosphere material with the pass "clouds".
void make_atmosphere_material(const std::string& name);

// The programs, the eight globe materials and the four atmosphere materials,
// those that do not exist yet.
void make_all();

void remove_material(const std::string& name);

// The fragment-program parameters of a pass of a material, and the value of
// a declared constant there.
Ogre::GpuProgramParametersPtr params(const std::string& material, const std::string& pass);
float constant(const std::string& material, const std::string& pass, const std::string& name);
Ogre::Vector3 vector_constant(const std::string& material, const std::string& pass, const std::string& name);

} // namespace globe_materials

#endif
