#ifndef VRDN_TESTS_SHADERS_GLOBE_WINDOW_H
#define VRDN_TESTS_SHADERS_GLOBE_WINDOW_H

// A GL window with the fixture globe and atmosphere materials, made once per
// test suite; each test starts from a fresh shader module.

#include "shaders/detail/state.h"
#include "support/globe_materials.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QuietRoot;

namespace Ogre {
class RenderWindow;
}

class GlobeWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override { shaders::detail::reset(); }

    static std::unique_ptr<QuietRoot> root;
    static Ogre::RenderWindow* window;
};

// The atmosphere material of each pair of the sky's switches.
struct atmosphere_pair {
    bool atmosphere;
    bool clouds;
    const char* material;
};

constexpr atmosphere_pair atmosphere_pairs[] = {
    {true, true, "globe/atmosphere"},
    {true, false, "globe/atmosphere_cloudless"},
    {false, true, "globe/atmosphere_atmosphereless"},
    {false, false, "globe/atmosphere_empty"},
};

#endif
