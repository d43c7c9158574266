/*
 * Backs the scene tests with a temporary folder of scene files, a listener on the engine's default
 * log that keeps the loader's lines, and captures of standard output and error around each parse.
 * SceneFiles makes its folder and registers as a log listener when built, and undoes both when
 * destroyed, so the log manager must exist before it and outlive it. A test writes files first and
 * then parses. Parsing registers the folder again so that the new files are found.
 * SceneFileTest::load joins the two steps under the fixed name t/test.scene.
 */
#include "scene_file_fixture.h"

#include "support/test_support.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace {

// Standard output and error while it lives, kept in two texts at its end
// (also when the load throws).
struct Streams {
    std::string& out;
    std::string& err;
    StreamCapture out_capture{std::cout};
    StreamCapture err_capture{std::cerr};
    ~Streams()
    {
        out = out_capture.text();
        err = err_capture.text();
    }
};

} // namespace

// Each % in the pattern becomes a random hex digit, so every fixture gets a folder of its own.
SceneFiles::SceneFiles() : folder(fs::temp_directory_path() / fs::unique_path("vrdn-scene-%%%%%%%%"))
{
    fs::create_directories(folder);
    Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this);
}

SceneFiles::~SceneFiles()
{
    Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this);
    // The error_code overload of remove_all reports failure instead of throwing, which keeps the
    // destructor from throwing.
    boost::system::error_code ignored;
    fs::remove_all(folder, ignored);
}

void SceneFiles::write(const std::string& name, const std::string& text) const
{
    fs::create_directories((folder / name).parent_path());
    write_text(folder / name, text);
}

void SceneFiles::parse(SceneLoader& loader, const std::string& name, const std::string& group,
                       const std::string& prefix)
{
    // The folder is indexed anew, so that the files written since are found.
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceLocationExists(folder.string(), "General"))
        groups.removeResourceLocation(folder.string(), "General");
    groups.addResourceLocation(folder.string(), "FileSystem", "General", true);
    // Named, so the captures cover just the parse_scene call. out and err are overwritten on each
    // parse, not appended.
    const Streams streams{out, err};
    loader.parse_scene(name, group, nullptr, prefix);
}

void SceneFiles::messageLogged(const std::string& message, Ogre::LogMessageLevel, bool, const std::string&, bool&)
{
    // rfind at position 0 is a prefix test. log keeps growing across parses until a test clears
    // it.
    if (message.rfind("[SceneLoader] ", 0) == 0)
        log.push_back(message);
}

void SceneFileTest::load(const std::string& text, const std::string& prefix)
{
    files.write("t/test.scene", text);
    parse("t/test.scene", "General", prefix);
}

void SceneFileTest::make_mesh(const std::string& name)
{
    Ogre::MeshManager::getSingleton().createPlane(name, "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 10, 10);
}
