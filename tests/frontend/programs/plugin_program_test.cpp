// The program with a plug-in of the rendering engine that it cannot load:
// start-up ends with one line that names the plug-in and gives the engine's
// reason, on the terminal and in the error log, and status 1, never a crash
// report. The program loads its plug-ins from the folder it was built with,
// which is everyone's: it runs in a mount namespace of its own, in which a
// folder of the test's stands in that folder's place, so that the plug-in is
// missing for this run alone.

#include "os/paths.h"
#include "support/install_root.h"
#include "support/odd_runs.h"
#include "support/plugin_folder.h"
#include "support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The install with user folders of its own below it, where the logs are.
class PluginInstall : public InstallRoot {
public:
    PluginInstall() : InstallRoot("vrdn")
    {
        boost::filesystem::create_directories(user() / "data");
        boost::filesystem::create_directories(user() / "state");
    }
    boost::filesystem::path user() const { return folder() / "user"; }
    std::map<std::string, std::optional<std::string>> environment() const
    {
        return {{"XDG_DATA_HOME", (user() / "data").string()}, {"XDG_STATE_HOME", (user() / "state").string()}};
    }
};

// `unshare` making a mount namespace: root may; another user makes a user
// namespace too, in which it may.
std::vector<std::string> own_mounts(std::vector<std::string> then)
{
    std::vector<std::string> arguments{"--mount"};
    if (!runs_as_root())
        arguments.push_back("--map-root-user");
    arguments.insert(arguments.end(), then.begin(), then.end());
    return arguments;
}

} // namespace

TEST(PluginProgram, APluginMissingEndsStartUpWithOneLine)
{
    const boost::filesystem::path engines = os::paths::ogreplugindir();
    const PluginInstall probe;
    if (run_odd("/usr/bin/unshare", own_mounts({"/bin/true"}), {}, probe.user()).status != 0)
        GTEST_SKIP() << "this machine gives the test no mount namespace of its own";
    for (const char* plugin : {"RenderSystem_GL", "Plugin_ParticleFX", "Plugin_OctreeSceneManager", "Codec_STBI"}) {
        SCOPED_TRACE(plugin);
        const PluginInstall install;
        const PluginFolder folder(plugin, PluginFolder::Entries::copied);
        const OddRun ran = run_odd("/usr/bin/unshare",
                                   own_mounts({"/bin/sh", "-c", "mount --bind \"$1\" \"$2\" && exec \"$3\"", "sh",
                                               folder.path().string(), engines.string(),
                                               install.program_path("vrdn").string()}),
                                   install.environment(), install.user());
        EXPECT_EQ(ran.status, 1) << ran.output;
        expect_missing_plugin_line(ran.output, plugin, engines);
        EXPECT_EQ(ran.logs, "Verdantis 1.0.2\n" + ran.output);
    }
}

// The GL render system opens the X display as it starts: without one, it
// cannot be loaded either.
TEST(PluginProgram, NoDisplayEndsStartUpWithOneLine)
{
    const PluginInstall install;
    std::map<std::string, std::optional<std::string>> environment = install.environment();
    environment["DISPLAY"] = std::nullopt;
    const OddRun ran = run_odd(install.program_path("vrdn").string(), {}, environment, install.user());
    EXPECT_EQ(ran.status, 1) << ran.output;
    EXPECT_EQ(ran.output, "vrdn: cannot load the plug-in RenderSystem_GL: Couldn`t open X display \n");
    EXPECT_EQ(ran.logs, "Verdantis 1.0.2\n" + ran.output);
}
