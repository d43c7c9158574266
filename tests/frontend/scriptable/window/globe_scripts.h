#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_GLOBE_SCRIPTS_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_GLOBE_SCRIPTS_H

// Scripts over the globe's fixture materials: a scheduler with the globe's
// modules opened as start-up opens them, failed tasks reported on standard
// error as the program reports them.

#include "frontend/coro/sched.h"
#include "support/globe_materials.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

class QuietRoot;

// The fixture materials, on the program's GL window, or on one of the
// suite's own when the program has none.
class GlobeMaterialsSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static std::unique_ptr<QuietRoot> own_root;
};

class GlobeScripts {
public:
    // Opens the modules on a fresh scheduler, with a fresh shader module.
    GlobeScripts();

    // Runs the chunk as a task for one pass.
    void run(const std::string& source);

    // A string global of the Lua state; "" when it is not a string.
    std::string global(const char* name);

    // What failed tasks have reported, and the warning lines, so far.
    std::string errors() const { return err.text(); }
    std::string warnings() const { return log.text(); }

    Coro::Sched sched;

private:
    StreamCapture err{std::cerr};
    ClogCapture log;
};

#endif
