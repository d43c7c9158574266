#ifndef VRDN_TESTS_SHADERS_GLOBE_WINDOW_H
#define VRDN_TESTS_SHADERS_GLOBE_WINDOW_H

// A GL window with the fixture globe and atmosphere materials, made once per
// test suite; each test starts from a fresh shader module.

#include "shaders/detail/state.h"
#include "support/globe_materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

class QuietRoot;

class GlobeWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override { shaders::detail::reset(); }

private:
    static std::unique_ptr<QuietRoot> root;
};

// The number of lines of a captured text.
inline long line_count(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n');
}

#endif
