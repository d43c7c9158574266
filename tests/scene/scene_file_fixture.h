#ifndef VRDN_TESTS_SCENE_SCENE_FILE_FIXTURE_H
#define VRDN_TESTS_SCENE_SCENE_FILE_FIXTURE_H

#include "scene/scene_loader.h"
#include "support/headless_scene.h"

#include <OGRE/OgreLog.h>
#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Scene files that a test writes into a folder of its own, read as a
// location of "General" indexed with its sub-folders, as the program indexes
// its data. The loader's lines of the engine log (whose manager must exist
// first), its standard output and its standard error are collected.
class SceneFiles : private Ogre::LogListener {
public:
    SceneFiles();
    ~SceneFiles() override;
    SceneFiles(const SceneFiles&) = delete;
    SceneFiles& operator=(const SceneFiles&) = delete;

    // Writes `text` as the file `name` (with folder parts) of the folder.
    void write(const std::string& name, const std::string& text) const;
    // Reads the file `name` of `group` with `loader`, below the root node.
    void parse(SceneLoader& loader, const std::string& name, const std::string& group = "General",
               const std::string& prefix = "");

    // The loader's lines of the engine log, and what it wrote to the
    // standard streams during the last parse.
    std::vector<std::string> log;
    std::string out;
    std::string err;

private:
    void messageLogged(const std::string& message, Ogre::LogMessageLevel level, bool mask_debug,
                       const std::string& log_name, bool& skip) override;

    boost::filesystem::path folder;
};

// One loader on a headless scene manager and a folder of scene files.
class SceneFileTest : public ::testing::Test {
protected:
    // Writes `text` as "t/test.scene" and reads it.
    void load(const std::string& text, const std::string& prefix = "");
    void parse(const std::string& name, const std::string& group = "General", const std::string& prefix = "")
    {
        files.parse(loader, name, group, prefix);
    }
    // Writes `text` as "t/test.scene" and reads it, which must throw an
    // `Error`: its text, or "" (and a failure) when nothing is thrown.
    template <class Error>
    std::string error_of(const std::string& text)
    {
        try {
            load(text);
        } catch (const Error& e) {
            return e.what();
        }
        ADD_FAILURE() << "no error";
        return "";
    }
    // Makes a small mesh of that name in "General".
    static void make_mesh(const std::string& name);

    HeadlessScene headless;
    SceneFiles files;
    std::vector<std::string>& log = files.log;
    const std::string& out = files.out;
    const std::string& err = files.err;
    Ogre::SceneManager* scene = headless.scene;
    SceneLoader loader{scene};
};

#endif
